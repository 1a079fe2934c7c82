#pragma once
// Icon downloads: the decoded picture as one sprite covering all of it, pivot
// at the centre, 100 pixels per unit.

#include "app/ResponsingSystem/ResponseParsers/IResponseParser.h"
#include "engine/image/Sprite.h"

namespace app {

class SpriteParser final : public IResponseParser {
public:
    bool IsDefault() const override { return false; }
    std::optional<ResponseTypeTag> HandledType() const override { return ResponseTypeTag::Of<engine::Sprite>(); }
    engine::Result<ResponseValue> ParseResponse(const engine::HttpExchange& responseData,
                                 const ResponseTypeTag& responseType) const override;
};

}  // namespace app
