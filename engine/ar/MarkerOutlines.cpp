/*
 * Stamps small filled squares along the four edges of a marker, then a larger square on corner 0.
 * Positions stay fractional until the moment of stamping, when they are rounded to the nearest
 * pixel. The corner square comes after its marker's edges so that it stays on top of them.
 */
#include "engine/ar/MarkerOutlines.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr Rgba8 Edge{0, 230, 64, 255};
constexpr Rgba8 FirstCorner{255, 32, 32, 255};
constexpr int Thickness = 3;  // pixels; visible on a 1280x720 view shrunk to a phone screen

// Fills a square, not a disc: radius 1 covers 3x3 pixels.
void Dot(Texture& picture, int cx, int cy, int radius, Rgba8 colour) {
    // The texture ignores writes outside it, so outlines may run off the edge.
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) picture.SetPixel(x, y, colour);
    }
}

void Line(Texture& picture, Point2 from, Point2 to, Rgba8 colour) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Steps of at most one pixel leave no gaps. The minimum of 1 avoids dividing by zero when both
    // ends coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        Dot(picture, static_cast<int>(std::lround(from.x + (to.x - from.x) * t)),
            static_cast<int>(std::lround(from.y + (to.y - from.y) * t)), Thickness / 2, colour);
    }
}

}  // namespace

void DrawMarkerOutlines(Texture& picture, const std::vector<MarkerDetection>& markers) {
    for (const MarkerDetection& marker : markers) {
        // The remainder closes the outline by joining corner 3 back to corner 0.
        for (std::size_t i = 0; i < 4; ++i) Line(picture, marker.corners[i], marker.corners[(i + 1) % 4], Edge);
        Dot(picture, static_cast<int>(std::lround(marker.corners[0].x)), static_cast<int>(std::lround(marker.corners[0].y)),
            Thickness, FirstCorner);
    }
}

}  // namespace engine
