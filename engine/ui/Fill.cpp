/*
 * Builds the polygon of a partial fill inside the unit square. FillPolygon clamps the amount,
 * answers the straight fills with a quad, and hands a partial radial fill to Radial, which starts
 * at the centre and walks the square's edge using EdgePoint. The functions keep no state, so equal
 * arguments give equal points.
 */
#include "engine/ui/Fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The point where a ray from the centre at `angle` (radians, 0 = up,
// growing clockwise on screen) leaves the unit square.
Vector2 EdgePoint(float angle) {
    const float dx = std::sin(angle);
    const float dy = -std::cos(angle);
    // Stretches the direction until its longer component is 0.5, which puts the point on the edge.
    // At 45° both components are about 0.707, so the reach is 0.707 and the point is the corner
    // (1, 0).
    const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {0.5f + dx * reach, 0.5f + dy * reach};
}

float StartAngle(FillOrigin origin) {
    constexpr float quarter = std::numbers::pi_v<float> / 2;
    switch (origin) {
        case FillOrigin::Top: return 0;
        case FillOrigin::Right: return quarter;
        case FillOrigin::Bottom: return 2 * quarter;
        case FillOrigin::Left: return 3 * quarter;
    }
    return 0;
}

std::vector<Vector2> Radial(FillOrigin origin, FillDirection direction, float amount) {
    constexpr float full = 2 * std::numbers::pi_v<float>;
    constexpr float quarter = full / 4;
    const float sign = direction == FillDirection::Clockwise ? 1.f : -1.f;
    const float start = StartAngle(origin);
    const float sweep = amount * full;
    // A quarter from Top clockwise gives the centre, (0.5, 0), (1, 0) and (1, 0.5).
    std::vector<Vector2> points{{0.5f, 0.5f}, EdgePoint(start)};
    // Corners lie at odd multiples of 45°; each one the sweep passes is a vertex.
    for (float corner = quarter / 2; corner < sweep; corner += quarter) points.push_back(EdgePoint(start + sign * corner));
    points.push_back(EdgePoint(start + sign * sweep));
    return points;
}

}  // namespace

std::vector<Vector2> FillPolygon(FillMethod method, FillOrigin origin, FillDirection direction, float amount) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0) return {};
    switch (method) {
        case FillMethod::Horizontal: {
            // Any origin but Right fills from the left.
            const float x0 = origin == FillOrigin::Right ? 1 - amount : 0;
            const float x1 = origin == FillOrigin::Right ? 1 : amount;
            return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
        }
        case FillMethod::Vertical: {
            const float y0 = origin == FillOrigin::Top ? 0 : 1 - amount;
            const float y1 = origin == FillOrigin::Top ? amount : 1;
            return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
        }
        case FillMethod::Radial360:
            // A full sweep would repeat its start point, so the plain square is returned.
            if (amount >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            return Radial(origin, direction, amount);
    }
    return {};
}

}  // namespace engine
