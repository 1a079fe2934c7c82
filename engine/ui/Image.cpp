/*
 * Turns an image component into polygons on a draw list. Draw picks the path: tiled and bordered
 * sliced sprites go to their own methods, while the rest becomes one quad or fill polygon. All
 * paths end in DrawPolygonOf, which maps unit-square points onto a canvas rectangle and, when
 * there is a sprite, onto a pixel region of its texture. Degenerate shapes are dropped there, so
 * callers need not test for them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const std::vector<Vector2> UnitQuad = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// More tiles than this in one image means a tiny sprite over a huge area;
// drawing it stretched keeps the frame's cost bounded.
constexpr float MaxTiles = 4096;

// Sprite pixels to canvas units.
float UnitsPerPixel(const Sprite& sprite) { return Sprite::DefaultPixelsPerUnit / sprite.PixelsPerUnit(); }

Rect FitKeepingAspect(const Rect& area, float aspect) {
    // The negated test also catches NaN, which a sprite of 0 by 0 pixels gives as its aspect.
    if (!(aspect > 0) || area.width <= 0 || area.height <= 0) return area;
    // A 200 by 100 area with aspect 1 is too wide: the width becomes 100 and x moves right by 50.
    if (area.width / area.height > aspect) {
        const float width = area.height * aspect;
        return {area.x + (area.width - width) / 2, area.y, width, area.height};
    }
    const float height = area.width / aspect;
    return {area.x, area.y + (area.height - height) / 2, area.width, height};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.F, 1.F);
}

void Image::DrawPolygonOf(DrawList& list, const std::vector<Vector2>& unit, const Rect& area, const Rect& uvArea,
                          const GraphicPlacement& placement, Color drawn) const {
    // An empty fill has no points, and a nine-patch margin of 0 gives a cell without width or
    // height; both stop here.
    if (unit.size() < 3 || area.width <= 0 || area.height <= 0) return;
    DrawPolygon polygon;
    polygon.color = drawn;
    polygon.clip = placement.clip;
    for (Vector2 p : unit) polygon.points.push_back({area.x + p.x * area.width, area.y + p.y * area.height});
    if (sprite) {
        // uvArea is in sprite pixels, relative to the sprite's rectangle.
        const Texture& texture = sprite->GetTexture();
        const PixelRect r = sprite->GetRect();
        const auto w = static_cast<float>(texture.Width());
        const auto h = static_cast<float>(texture.Height());
        // One uv per point, in the same order. Dividing by the whole texture's size, not the
        // sprite's, lets a sprite be a part of a larger texture.
        for (Vector2 p : unit) {
            polygon.uvs.push_back({(static_cast<float>(r.x) + uvArea.x + p.x * uvArea.width) / w,
                                   (static_cast<float>(r.y) + uvArea.y + p.y * uvArea.height) / h});
        }
        polygon.texture = sprite->SharedTexture();
    }
    list.Add(std::move(polygon));
}

void Image::Draw(DrawList& list, const GraphicPlacement& placement) {
    const Color drawn = DrawnColor(placement.alpha);
    if (drawn.a <= 0) return;
    // Without a border there is nothing to keep unstretched, so such a sprite takes the simple
    // path below.
    if (sprite && type == ImageType::Sliced && !sprite->Border().Empty()) return DrawSliced(list, placement, drawn);
    if (sprite && type == ImageType::Tiled) return DrawTiled(list, placement, drawn);

    Rect area = placement.area;
    Rect whole{0, 0, 1, 1};
    if (sprite) {
        const PixelRect r = sprite->GetRect();
        whole = {0, 0, static_cast<float>(r.width), static_cast<float>(r.height)};
        if (preserveAspect) area = FitKeepingAspect(area, whole.width / whole.height);
    }
    DrawPolygonOf(list, type == ImageType::Filled ? FillPolygon(fillMethod, fillOrigin, fillDirection, fillAmount) : UnitQuad,
                  area, whole, placement, drawn);
}

void Image::DrawSliced(DrawList& list, const GraphicPlacement& placement, Color drawn) const {
    const Rect& a = placement.area;
    const SpriteBorder& b = sprite->Border();
    const PixelRect r = sprite->GetRect();
    const float unit = UnitsPerPixel(*sprite);
    // A rectangle smaller than the two margins shrinks them alike, so the
    // corners meet instead of overlapping.
    const float scaleX = std::min(1.0F, a.width / std::max(1.0F, static_cast<float>(b.left + b.right) * unit));
    // Margins of 20 and 20 pixels at one unit per pixel in a height of 30 give a scale of 0.75, so
    // each takes 15 units and the middle row vanishes. The floor of 1 on the divisor avoids
    // dividing by zero when both margins are 0.
    const float scaleY = std::min(1.0F, a.height / std::max(1.0F, static_cast<float>(b.top + b.bottom) * unit));
    const float xs[4] = {a.x, a.x + static_cast<float>(b.left) * unit * scaleX,
                         a.x + a.width - static_cast<float>(b.right) * unit * scaleX, a.x + a.width};
    const float ys[4] = {a.y, a.y + static_cast<float>(b.top) * unit * scaleY,
                         a.y + a.height - static_cast<float>(b.bottom) * unit * scaleY, a.y + a.height};
    // The texture cuts stay at the full border even when the drawn margins shrink, so corners are
    // scaled rather than cropped.
    const float us[4] = {0, static_cast<float>(b.left), static_cast<float>(r.width - b.right), static_cast<float>(r.width)};
    const float vs[4] = {0, static_cast<float>(b.top), static_cast<float>(r.height - b.bottom), static_cast<float>(r.height)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            DrawPolygonOf(list, UnitQuad, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                          {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}, placement, drawn);
        }
    }
}

void Image::DrawTiled(DrawList& list, const GraphicPlacement& placement, Color drawn) const {
    const Rect& a = placement.area;
    const PixelRect r = sprite->GetRect();
    const float unit = UnitsPerPixel(*sprite);
    const float tileWidth = static_cast<float>(r.width) * unit;
    const float tileHeight = static_cast<float>(r.height) * unit;
    const Rect whole{0, 0, static_cast<float>(r.width), static_cast<float>(r.height)};
    // A 250 by 100 area with 100 by 100 tiles counts as 3 × 1, since a partial tile costs a
    // polygon as well.
    if (!(tileWidth > 0) || !(tileHeight > 0) || std::ceil(a.width / tileWidth) * std::ceil(a.height / tileHeight) > MaxTiles) {
        DrawPolygonOf(list, UnitQuad, a, whole, placement, drawn);
        return;
    }
    for (float y = 0; y < a.height; y += tileHeight) {
        const float height = std::min(tileHeight, a.height - y);
        for (float x = 0; x < a.width; x += tileWidth) {
            // In a 250-wide area with 100-wide tiles, the third gets 50 units and half of the
            // sprite's width.
            const float width = std::min(tileWidth, a.width - x);
            // The last row and column show only the part of the tile that fits.
            DrawPolygonOf(list, UnitQuad, {a.x + x, a.y + y, width, height},
                          {0, 0, whole.width * width / tileWidth, whole.height * height / tileHeight}, placement, drawn);
        }
    }
}

}  // namespace engine
