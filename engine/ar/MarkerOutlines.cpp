#include "engine/ar/MarkerOutlines.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

using Colour = std::array<std::uint8_t, 4>;
constexpr Colour Edge{0, 230, 64, 255};
constexpr Colour FirstCorner{255, 32, 32, 255};
constexpr int Thickness = 3;  // pixels; visible on a 1280x720 view shrunk to a phone screen

void Dot(RgbaImage& picture, int cx, int cy, int radius, const Colour& colour) {
    for (int y = std::max(0, cy - radius); y <= std::min(picture.height - 1, cy + radius); ++y) {
        for (int x = std::max(0, cx - radius); x <= std::min(picture.width - 1, cx + radius); ++x) {
            std::copy(colour.begin(), colour.end(),
                      picture.pixels.begin() + 4 * (static_cast<std::ptrdiff_t>(y) * picture.width + x));
        }
    }
}

void Line(RgbaImage& picture, Point2 from, Point2 to, const Colour& colour) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        Dot(picture, static_cast<int>(std::lround(from.x + (to.x - from.x) * t)),
            static_cast<int>(std::lround(from.y + (to.y - from.y) * t)), Thickness / 2, colour);
    }
}

}  // namespace

void DrawMarkerOutlines(RgbaImage& picture, const std::vector<MarkerDetection>& markers) {
    for (const MarkerDetection& marker : markers) {
        for (std::size_t i = 0; i < 4; ++i) Line(picture, marker.corners[i], marker.corners[(i + 1) % 4], Edge);
        Dot(picture, static_cast<int>(std::lround(marker.corners[0].x)), static_cast<int>(std::lround(marker.corners[0].y)),
            Thickness, FirstCorner);
    }
}

}  // namespace engine
