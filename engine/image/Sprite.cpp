/*
 * Builds sprites over a shared texture. The constructor checks nothing, so Whole takes its
 * rectangle from the texture itself and Cut tests the one it is given before constructing.
 * WithBorder returns a changed copy of a finished sprite.
 */
#include "engine/image/Sprite.h"

#include <cassert>
#include <utility>

namespace engine {

Sprite::Sprite(std::shared_ptr<const Texture> t, PixelRect r, Vector2 p, float ppu, std::string n)
    : texture(std::move(t)), rect(r), pivot(p), pixelsPerUnit(ppu), name(std::move(n)) {}

Sprite Sprite::Whole(std::shared_ptr<const Texture> texture, std::string name) {
    assert(texture && "Sprite::Whole needs a texture");
    const PixelRect rect{0, 0, texture->Width(), texture->Height()};
    return Sprite(std::move(texture), rect, {0.5f, 0.5f}, DefaultPixelsPerUnit, std::move(name));
}

std::optional<Sprite> Sprite::Cut(std::shared_ptr<const Texture> texture, PixelRect rect, Vector2 pivot,
                                  float pixelsPerUnit, std::string name) {
    // The negated comparison refuses NaN as well as zero and below.
    if (!texture || !(pixelsPerUnit > 0)) return std::nullopt;
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0) return std::nullopt;
    // Subtracting avoids the overflow that x + width could hit: in a texture 64 wide with x = 48,
    // widths up to 16 pass.
    if (rect.width > texture->Width() - rect.x || rect.height > texture->Height() - rect.y) return std::nullopt;
    return Sprite(std::move(texture), rect, pivot, pixelsPerUnit, std::move(name));
}

std::optional<Sprite> Sprite::WithBorder(SpriteBorder b) const {
    if (b.left < 0 || b.top < 0 || b.right < 0 || b.bottom < 0) return std::nullopt;
    // Margins may meet but not cross: for a width of 10, 4 + 6 passes and 5 + 6 fails.
    if (b.left + b.right > rect.width || b.top + b.bottom > rect.height) return std::nullopt;
    Sprite bordered = *this;
    bordered.border = b;
    return bordered;
}

Vector2 Sprite::WorldSize() const {
    return {static_cast<float>(rect.width) / pixelsPerUnit, static_cast<float>(rect.height) / pixelsPerUnit};
}

}  // namespace engine
