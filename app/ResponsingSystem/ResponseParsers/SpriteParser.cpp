#include "app/ResponsingSystem/ResponseParsers/SpriteParser.h"

#include <memory>

namespace app {

ParsedResponse SpriteParser::ParseResponse(const engine::HttpExchange& responseData, const ResponseTypeTag&) const {
    if (responseData.Kind() != engine::HttpResponseKind::Picture) {
        return {{}, "a sprite was expected but the request was not an image request"};
    }
    if (!responseData.ResponsePicture()) {
        return {{}, responseData.PictureError()};
    }
    auto texture = std::make_shared<const engine::Texture>(*responseData.ResponsePicture());
    return {engine::Sprite::Whole(std::move(texture)), {}};
}

}  // namespace app
