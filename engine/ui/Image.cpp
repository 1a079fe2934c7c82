#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.F, 1.F);
}

void Image::Draw(DrawList& list, const GraphicPlacement& placement) {
    const Color drawn = DrawnColor(placement.alpha);
    if (drawn.a <= 0) return;
    std::vector<Vector2> unit;
    if (type == ImageType::Filled) {
        unit = FillPolygon(fillMethod, fillOrigin, fillDirection, fillAmount);
    } else {
        unit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    }
    if (unit.size() < 3) return;

    DrawPolygon polygon;
    polygon.color = drawn;
    polygon.clip = placement.clip;
    const Rect& a = placement.area;
    for (Vector2 p : unit) polygon.points.push_back({a.x + p.x * a.width, a.y + p.y * a.height});
    if (sprite) {
        const Texture& texture = sprite->GetTexture();
        const PixelRect r = sprite->GetRect();
        const auto w = static_cast<float>(texture.Width());
        const auto h = static_cast<float>(texture.Height());
        for (Vector2 p : unit) {
            polygon.uvs.push_back({(static_cast<float>(r.x) + p.x * static_cast<float>(r.width)) / w,
                                   (static_cast<float>(r.y) + p.y * static_cast<float>(r.height)) / h});
        }
        polygon.texture = sprite->SharedTexture();
    }
    list.Add(std::move(polygon));
}

}  // namespace engine
