// The frame of the camera view: the picture's edges darken softly towards the
// base colour, so the panel reads as a window onto the camera rather than a
// photo pasted on the screen, and the buttons along the bottom stand on a calm
// dark band. A nine-patch whose middle is clear: stretched over the whole
// screen, only the edges hide anything, and those only partly.

#include <algorithm>
#include <cmath>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Palette.h"

namespace tools::artwork {

namespace {

constexpr int Size = 256;
constexpr int Edge = 112;  // the nine-patch border on every side
// The clear window starts this far in from the screen's edge, its corners
// rounded as the cards' are.
constexpr double WindowInset = 80;
constexpr double WindowRadius = 32;
// How dark the very edge gets; more would hide the picture, less would not
// frame it.
constexpr double EdgeAlpha = 0.8;

// How far a point lies outside the rounded window, zero inside it.
double OutsideWindow(double x, double y) {
    const double lo = WindowInset + WindowRadius;
    const double hi = Size - WindowInset - WindowRadius;
    const double dx = std::max({lo - x, 0.0, x - hi});
    const double dy = std::max({lo - y, 0.0, y - hi});
    return std::max(0.0, std::hypot(dx, dy) - WindowRadius);
}

void DrawCameraFrame(cairo_t* cr) {
    const Colour base = palette::Base;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const double t = std::clamp(OutsideWindow(x + 0.5, y + 0.5) / WindowInset, 0.0, 1.0);
            const double alpha = EdgeAlpha * t * t * (3 - 2 * t);  // eased, with no visible rim
            if (alpha <= 0) continue;
            cairo_set_source_rgba(cr, base.r, base.g, base.b, alpha);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    }
}

}  // namespace

void AddCameraFrame(Catalogue& catalogue) {
    catalogue.Add({"backgrounds/camera-frame.png", Size, Size, Border{Edge, Edge, Edge, Edge}, DrawCameraFrame});
}

}  // namespace tools::artwork
