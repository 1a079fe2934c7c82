/*
 * Projects one flat quad, placed around the object's origin by the sprite's pivot, onto the
 * canvas. Nothing is emitted when no usable size is found or the colour is fully transparent, and
 * callers then see an empty drawing.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

void SpriteRenderer::Emit(const WorldProjection& projection, const Rect& clip, WorldDrawing& out) const {
    // Both sides must be positive to count; a single zero also falls back to the sprite's size.
    const Vector2 drawn = size.x > 0 && size.y > 0 ? size : (sprite ? sprite->WorldSize() : Vector2{});
    if (drawn.x <= 0 || drawn.y <= 0 || color.a <= 0) return;
    const Transform& transform = Object().GetTransform();
    // The pivot is measured from the top-left, y down; the world's y is up.
    const Vector2 pivot = sprite ? sprite->Pivot() : Vector2{0.5F, 0.5F};
    // For a 2 by 1 quad with pivot (0.5, 1), left is -1 and top is 1, so its bottom edge rests on
    // the origin.
    const float left = -pivot.x * drawn.x;
    const float top = pivot.y * drawn.y;
    const Vector3 corners[4] = {{left, top, 0}, {left + drawn.x, top, 0}, {left + drawn.x, top - drawn.y, 0},
                                {left, top - drawn.y, 0}};
    DrawPolygon polygon;
    polygon.color = color;
    polygon.clip = clip;
    for (const Vector3& corner : corners) {
        const Vector3 canvas = projection.ToCanvas(transform.TransformPoint(corner));
        polygon.points.push_back({canvas.x, canvas.y});
    }
    if (sprite) PaintWithSprite(polygon, *sprite);
    out.sortingOrder = sortingOrder;
    out.distance = projection.ToCanvas(transform.Position()).z;
    out.polygons.push_back(std::move(polygon));
}

Result<void> SpriteRenderer::Validate() const {
    // Zero passes because Emit reads it as a request for the sprite's own size.
    if (size.x < 0 || size.y < 0 || !std::isfinite(size.x) || !std::isfinite(size.y))
        return Error("must not be negative").InField("size");
    return Success();
}

}  // namespace engine
