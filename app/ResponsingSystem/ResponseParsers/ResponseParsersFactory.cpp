/*
 * Picks a parser by response type, building the table on the first lookup. Fill checks the whole
 * set and returns a finished State, which replaces the static one only on success; after a throw
 * the registry is still unfilled and the next lookup tries again. Returned references point into
 * that state, so a reset ends their validity.
 */
#include "app/ResponsingSystem/ResponseParsers/ResponseParsersFactory.h"

#include <stdexcept>
#include <string>

#include "app/ResponsingSystem/ResponseParsers/JsonParser.h"
#include "app/ResponsingSystem/ResponseParsers/SpriteParser.h"

namespace app {

ResponseParsersFactory::State& ResponseParsersFactory::Registry() {
    static State state;
    return state;
}

ResponseParsersFactory::State ResponseParsersFactory::Fill(std::vector<std::unique_ptr<IResponseParser>> parsers) {
    State state;
    for (auto& parser : parsers) {
        if (parser->IsDefault()) {
            if (state.defaultParser) throw std::logic_error("two response parsers claim to be the default");
            state.defaultParser = std::move(parser);
            continue;
        }
        // Taken out before the move below, because emplace may consume the parser even when the
        // key exists, and the error text still needs the name.
        const auto handled = parser->HandledType();
        if (!handled) throw std::logic_error("a response parser that is not the default names no response type");
        if (!state.parsersByHandledType.emplace(handled->Id(), std::move(parser)).second)
            throw std::logic_error("two response parsers handle " + std::string(handled->Name()));
    }
    if (!state.defaultParser) throw std::logic_error("no default response parser");
    state.isInitialized = true;
    return state;
}

const IResponseParser& ResponseParsersFactory::ResponseParserByHandledType(const ResponseTypeTag& handledType) {
    State& state = Registry();
    if (!state.isInitialized) {
        std::vector<std::unique_ptr<IResponseParser>> parsers;
        parsers.push_back(std::make_unique<JsonParser>());
        parsers.push_back(std::make_unique<SpriteParser>());
        state = Fill(std::move(parsers));
    }
    const auto found = state.parsersByHandledType.find(handledType.Id());
    // A Sprite tag finds SpriteParser; a RewardsResponse tag has no entry and gets JsonParser.
    return found != state.parsersByHandledType.end() ? *found->second : *state.defaultParser;
}

}  // namespace app
