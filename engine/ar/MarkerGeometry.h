#pragma once
// Points and marker outlines in frame pixels, pixel centres at integer
// coordinates (pixel (0, 0) covers -0.5 to 0.5).
//
//   Quad               a marker's outer black-border corners, in the marker's own
//                      order: top-left, top-right, bottom-right, bottom-left as printed
//   SquareQuad(...)    an upright square turned by an angle around its centre
//   Tilted(quad, k)    the same square seen at a slant (its right edge k times as tall)
//   BoundsOf(quad)     the pixel rectangle round an outline
//   Homography         the projective map from the unit square onto a quad

#include <array>

#include "engine/geometry/Geometry.h"

namespace engine {

struct Point2 {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point2&, const Point2&) = default;
};

using Quad = std::array<Point2, 4>;

Quad SquareQuad(Point2 centre, double side, double rotationDegrees);
// Scales the right edge (corners 1 and 2) about its midpoint by `rightEdgeScale`
// and the left edge by its inverse, which is how a square looks when turned
// about its vertical axis.
Quad Tilted(const Quad& quad, double rightEdgeScale);
Point2 Centre(const Quad& quad);
// The pixel rectangle around an outline, rounded outwards.
PixelRect BoundsOf(const Quad& quad);

class Homography {
public:
    // Maps (0,0), (1,0), (1,1), (0,1) onto the quad's corners in order.
    static Homography UnitSquareTo(const Quad& quad);
    Point2 Map(Point2 p) const;
    Homography Inverse() const;

private:
    std::array<double, 9> m{};  // row-major 3x3
};

}  // namespace engine
