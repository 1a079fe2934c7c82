#pragma once
// SpriteRenderer: a sprite standing in the world, facing along its object's
// forward axis, tinted by `color`. `size` is its width and height in world
// units; [0, 0] takes the sprite's own size (its pixels per unit). The
// sprite's pivot sits on the object's origin. With no sprite it is a plain
// rectangle of `color`.

#include <memory>

#include "engine/image/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/SpriteField.h"

namespace engine {

class SpriteRenderer final : public WorldRenderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color;
    Vector2 size;

    void Emit(const WorldProjection& projection, const Rect& clip, WorldDrawing& out) const override;

    template <class V>
    void Visit(V& v) {
        v.Field("sprite", sprite);
        v.Field("color", color);
        v.Field("size", size);
        v.Field("sortingOrder", sortingOrder);
    }
    Result<void> Validate() const;
};

}  // namespace engine
