#include "app/ResponsingSystem/ResponseParsers/ResponseParsersFactory.h"

#include <cassert>

#include "app/ResponsingSystem/ResponseParsers/JsonParser.h"
#include "app/ResponsingSystem/ResponseParsers/SpriteParser.h"

namespace app {

ResponseParsersFactory::State& ResponseParsersFactory::Registry() {
    static State state;
    return state;
}

void ResponseParsersFactory::Fill(State& state) {
    std::unique_ptr<IResponseParser> parsers[] = {std::make_unique<JsonParser>(), std::make_unique<SpriteParser>()};
    for (auto& parser : parsers) {
        if (parser->IsDefault()) {
            state.defaultParser = std::move(parser);
            continue;
        }
        const auto handled = parser->HandledType();
        assert(handled && "a parser that is not the default must name the type it handles");
        const bool added = state.parsersByHandledType.emplace(handled->Id(), std::move(parser)).second;
        assert(added && "two parsers handle one response type; keep one of them");
        static_cast<void>(added);
    }
    state.isInitialized = true;
}

const IResponseParser& ResponseParsersFactory::ResponseParserByHandledType(const ResponseTypeTag& handledType) {
    State& state = Registry();
    if (!state.isInitialized) {
        Fill(state);
    }
    const auto found = state.parsersByHandledType.find(handledType.Id());
    return found != state.parsersByHandledType.end() ? *found->second : *state.defaultParser;
}

}  // namespace app
