#pragma once
// The palette of the game's visual language, as cairo colours.

#include <cairo.h>

#include <cstdint>

namespace tools::artwork {

struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

constexpr Colour Hex(std::uint32_t rgb, double alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

namespace palette {
inline constexpr Colour Base = Hex(0x141B2D);
inline constexpr Colour Surface = Hex(0x28334F);
inline constexpr Colour SurfaceLight = Hex(0xEEF2FA);
inline constexpr Colour TextOnLightSecondary = Hex(0x4A5673);
inline constexpr Colour Primary = Hex(0xF28C28);
inline constexpr Colour PrimaryPressed = Hex(0xD9761A);
inline constexpr Colour Success = Hex(0x3DCB7A);
inline constexpr Colour Danger = Hex(0xC4383C);
inline constexpr Colour Reward = Hex(0xFFD23F);
// Frames are drawn white so that a widget's colour tints them to any role;
// the shade under a button's face stays proportionally darker after tinting.
inline constexpr Colour White = Hex(0xFFFFFF);
inline constexpr Colour FrameShade = Hex(0xC8CCD6);
}  // namespace palette

inline void SetColour(cairo_t* cr, Colour colour) { cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a); }

}  // namespace tools::artwork
