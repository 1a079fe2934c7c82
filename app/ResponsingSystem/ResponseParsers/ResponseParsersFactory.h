#pragma once
// The process-wide registry of response parsers, filled at the first lookup
// with one instance of every parser class: the JSON parser as the default and
// the sprite parser under the sprite type. Used from the frame-loop thread
// only, hence no locking.

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "app/ResponsingSystem/ResponseParsers/IResponseParser.h"

namespace app {

class ResponseParsersFactory {
public:
    // The parser registered for the type, else the default parser.
    static const IResponseParser& ResponseParserByHandledType(const ResponseTypeTag& handledType);
    static bool IsInitialized() { return Registry().isInitialized; }

private:
    struct State {
        bool isInitialized = false;
        std::unique_ptr<IResponseParser> defaultParser;
        std::unordered_map<std::type_index, std::unique_ptr<IResponseParser>> parsersByHandledType;
    };

    static State& Registry();
    static void Fill(State& state);
};

}  // namespace app
