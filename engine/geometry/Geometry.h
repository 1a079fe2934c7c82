#pragma once
// Plain 2D rectangles shared by pictures, layout and input (points and
// sizes are the core's Vector2).
//
//   Rect      an axis-aligned rectangle: x, y (top-left, y down), width, height
//   PixelRect the integer rectangle of a sprite inside its texture
//   Intersect(a, b)  the part two rectangles share

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    // The part both share; without area (at the nearer corner) when they do not meet.
    Rect Intersection(const Rect& other) const {
        const float left = x > other.x ? x : other.x;
        const float up = y > other.y ? y : other.y;
        const float right = x + width < other.x + other.width ? x + width : other.x + other.width;
        const float down = y + height < other.y + other.height ? y + height : other.y + other.height;
        return {left, up, right > left ? right - left : 0, down > up ? down - up : 0};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The part two rectangles share; empty (zero-sized) when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.F, right - left), std::max(0.F, bottom - top)};
}

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace engine
