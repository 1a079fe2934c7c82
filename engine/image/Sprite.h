#pragma once
// A sprite: a rectangle cut from a shared texture, with a pivot and a scale.
//
//   Sprite::Whole(texture, name)   the whole texture, pivot at the centre
//   Sprite::Cut(texture, rect, pivot, pixelsPerUnit, name)
//   sprite.WithBorder(border)      the same with nine-patch margins
//
// Sprites share their texture; copying a sprite never copies pixels.

#include <memory>
#include <optional>
#include <string>

#include "engine/geometry/Geometry.h"
#include "engine/image/Texture.h"

namespace engine {

// The nine-patch margins of a sprite, in texture pixels: the parts that keep
// their size when a sliced image stretches.
struct SpriteBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

class Sprite {
public:
    static constexpr float DefaultPixelsPerUnit = 100.0f;

    // The whole texture with its pivot at the centre (0.5, 0.5).
    static Sprite Whole(std::shared_ptr<const Texture> texture, std::string name = {});
    // A part of the texture; empty when the rectangle does not lie inside it
    // or the pixels per unit are not positive.
    static std::optional<Sprite> Cut(std::shared_ptr<const Texture> texture, PixelRect rect, Vector2 pivot,
                                     float pixelsPerUnit, std::string name = {});

    const Texture& GetTexture() const { return *texture; }
    const std::shared_ptr<const Texture>& SharedTexture() const { return texture; }
    // In texture pixels, y down from the texture's top row.
    PixelRect GetRect() const { return rect; }
    // Normalized inside the rectangle: (0, 0) top-left, (1, 1) bottom-right.
    Vector2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // The size in world units: the rectangle divided by the pixels per unit.
    Vector2 WorldSize() const;
    const std::string& Name() const { return name; }
    const SpriteBorder& Border() const { return border; }
    // The same sprite with a nine-patch border; none when the border is
    // negative or its margins overlap.
    std::optional<Sprite> WithBorder(SpriteBorder border) const;

private:
    Sprite(std::shared_ptr<const Texture> texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit, std::string name);

    std::shared_ptr<const Texture> texture;
    PixelRect rect;
    Vector2 pivot;
    float pixelsPerUnit = DefaultPixelsPerUnit;
    std::string name;
    SpriteBorder border;
};

}  // namespace engine
