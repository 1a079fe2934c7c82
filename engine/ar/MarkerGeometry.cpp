/*
 * Builds marker outlines, measures them and maps points between the unit square and an outline.
 * Corner order carries the meaning: Tilted and UnitSquareTo pick corners by index, so the same
 * corners listed in another order give another shape or mapping. Results depend on the arguments
 * alone, with no shared state.
 */
#include "engine/ar/MarkerGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Quad SquareQuad(Point2 centre, double side, double rotationDegrees) {
    const double angle = rotationDegrees * std::numbers::pi / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double h = side / 2;
    const std::array<Point2, 4> local{{{-h, -h}, {h, -h}, {h, h}, {-h, h}}};
    Quad quad;
    // With y growing downwards, a positive angle turns clockwise: at 90 degrees the first corner
    // (-h, -h) lands at (h, -h), the upper right.
    for (std::size_t i = 0; i < 4; ++i) {
        quad[i] = {centre.x + local[i].x * c - local[i].y * s, centre.y + local[i].x * s + local[i].y * c};
    }
    return quad;
}

namespace {

void ScaleEdge(Point2& a, Point2& b, double scale) {
    const Point2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    a = {mid.x + (a.x - mid.x) * scale, mid.y + (a.y - mid.y) * scale};
    b = {mid.x + (b.x - mid.x) * scale, mid.y + (b.y - mid.y) * scale};
}

}  // namespace

Quad Tilted(const Quad& quad, double rightEdgeScale) {
    Quad out = quad;
    ScaleEdge(out[1], out[2], rightEdgeScale);
    // The scale must not be zero, since the left edge takes its inverse: a square of side 100
    // tilted by 1.25 gets a right edge of 125 and a left edge of 80.
    ScaleEdge(out[3], out[0], 1.0 / rightEdgeScale);
    return out;
}

PixelRect BoundsOf(const Quad& quad) {
    double minX = quad[0].x, minY = quad[0].y, maxX = quad[0].x, maxY = quad[0].y;
    for (const Point2& p : quad) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = static_cast<int>(std::floor(minX));
    const int y0 = static_cast<int>(std::floor(minY));
    // The added 1 counts the last pixel too: x from 2.3 to 5.6 gives x0 = 2 and width 6 + 1 - 2 =
    // 5, columns 2 to 6.
    return {x0, y0, static_cast<int>(std::ceil(maxX)) + 1 - x0, static_cast<int>(std::ceil(maxY)) + 1 - y0};
}

Point2 Centre(const Quad& quad) {
    Point2 sum;
    for (const Point2& p : quad) {
        sum.x += p.x;
        sum.y += p.y;
    }
    return {sum.x / 4, sum.y / 4};
}

Homography Homography::UnitSquareTo(const Quad& q) {
    // Heckbert's closed form for the square-to-quad projective mapping.
    const double sx = q[0].x - q[1].x + q[2].x - q[3].x;
    // Both sums are zero for a parallelogram; g and h then vanish and the mapping is affine.
    const double sy = q[0].y - q[1].y + q[2].y - q[3].y;
    const double dx1 = q[1].x - q[2].x;
    const double dx2 = q[3].x - q[2].x;
    const double dy1 = q[1].y - q[2].y;
    const double dy2 = q[3].y - q[2].y;
    // Zero when corners 1, 2 and 3 lie on one line; g and h then fall back to zero instead of
    // dividing by it.
    const double det = dx1 * dy2 - dx2 * dy1;
    const double g = det == 0 ? 0 : (sx * dy2 - dx2 * sy) / det;
    const double h = det == 0 ? 0 : (dx1 * sy - sx * dy1) / det;
    Homography out;
    out.m = {q[1].x - q[0].x + g * q[1].x, q[3].x - q[0].x + h * q[3].x, q[0].x,
             q[1].y - q[0].y + g * q[1].y, q[3].y - q[0].y + h * q[3].y, q[0].y,
             g,                            h,                            1.0};
    return out;
}

Point2 Homography::Map(Point2 p) const {
    const double w = m[6] * p.x + m[7] * p.y + m[8];
    return {(m[0] * p.x + m[1] * p.y + m[2]) / w, (m[3] * p.x + m[4] * p.y + m[5]) / w};
}

Homography Homography::Inverse() const {
    // The adjugate is enough: a homography is defined up to scale.
    Homography out;
    out.m = {m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
             m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
             m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
    return out;
}

}  // namespace engine
