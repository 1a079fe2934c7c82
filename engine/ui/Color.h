/*
 * Provides channel-by-channel colour operations. Only Clamped and ColorByte limit their results;
 * products and Lerp can leave 0..1.
 */
#pragma once
// Colour arithmetic for the UI: tints multiply, fades move alpha.

#include <algorithm>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

inline Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Scales alpha along with the colour channels.
inline Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
inline Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
inline Color Clamped(Color c) {
    return {std::clamp(c.r, 0.F, 1.F), std::clamp(c.g, 0.F, 1.F), std::clamp(c.b, 0.F, 1.F), std::clamp(c.a, 0.F, 1.F)};
}
inline Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
// Adding 0.5 before truncation rounds to nearest: 0.5 becomes 127.5, then 128.
inline std::uint8_t ColorByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.F, 1.F) * 255.F + 0.5F); }

}  // namespace engine
