#pragma once
// The process-wide registry of response parsers, filled at the first lookup
// with one instance of every parser class: the JSON parser as the default and
// the sprite parser under the sprite type. Used from the frame-loop thread
// only, hence no locking.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "app/ResponsingSystem/ResponseParsers/IResponseParser.h"

namespace app {

class ResponseParsersFactory {
public:
    // The parser registered for the type, else the default parser.
    static const IResponseParser& ResponseParserByHandledType(const ResponseTypeTag& handledType);
    static bool IsInitialized() { return Registry().isInitialized; }

    struct State {
        bool isInitialized = false;
        std::unique_ptr<IResponseParser> defaultParser;
        std::unordered_map<std::type_index, std::unique_ptr<IResponseParser>> parsersByHandledType;
    };
    // The registry's contents made from `parsers`. Two defaults, two parsers
    // of one type or a non-default parser without a type are programming
    // errors that no build may keep quietly: std::logic_error naming the type.
    static State Fill(std::vector<std::unique_ptr<IResponseParser>> parsers);

    // For tests only: the application fills the registry once per run, a test
    // binary starts each test from an unfilled one.
    static void ResetForTests() { Registry() = State{}; }

private:
    static State& Registry();
};

}  // namespace app
