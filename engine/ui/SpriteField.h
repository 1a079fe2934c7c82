#pragma once
// Sprites as scene-file fields: a PNG file below the content folder
// ("sprites/star.png"), loaded once per scene manager and shared, with the
// metadata beside it ("sprites/star.sprite.json", see SpriteMetadata.h).

#include <memory>

#include "engine/core/Fields.h"
#include "engine/image/Sprite.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    template <class Json>
    static Result<void> Read(const Json& json, std::shared_ptr<const Sprite>& value, FieldReadContext& context);
    template <class Json>
    static Json Write(const std::shared_ptr<const Sprite>& value, FieldWriteContext& context);
};

}  // namespace engine
