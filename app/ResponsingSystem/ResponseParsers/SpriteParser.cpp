/*
 * Wraps a picture the exchange has already decoded in a sprite, and fails with a reason when the
 * exchange is of another kind or holds no picture.
 */
#include "app/ResponsingSystem/ResponseParsers/SpriteParser.h"

#include <memory>

namespace app {

engine::Result<ResponseValue> SpriteParser::ParseResponse(const engine::HttpExchange& responseData,
                                                         const ResponseTypeTag&) const {
    if (responseData.Kind() != engine::HttpResponseKind::Picture) {
        return engine::Error("a sprite was expected but the request was not an image request");
    }
    if (!responseData.ResponsePicture()) {
        return engine::Error(responseData.PictureError());
    }
    // The sprite gets its own shared texture, so it does not depend on the exchange staying alive.
    auto texture = std::make_shared<const engine::Texture>(*responseData.ResponsePicture());
    return ResponseValue(engine::Sprite::Whole(std::move(texture)));
}

}  // namespace app
