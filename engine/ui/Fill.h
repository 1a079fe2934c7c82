#pragma once
// The visible part of a partly filled image, as a polygon.
//
//   FillPolygon(method, origin, direction, amount)
//
// Points are normalized in the image's rectangle ((0, 0) top-left, (1, 1)
// bottom-right) and wind around the filled area, so a renderer fans
// triangles from the first point and maps the sprite by the same coordinates.

#include <vector>

#include "common/EnumNames.h"
#include "engine/geometry/Geometry.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// The members by name, for scene files and messages.
constexpr auto EnumNames(FillMethod) {
    return common::NameList<FillMethod>({{FillMethod::Horizontal, "Horizontal"},
                                         {FillMethod::Vertical, "Vertical"},
                                         {FillMethod::Radial360, "Radial360"}});
}

// Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: where the
// sweep starts (Top, Right, Bottom, Left).
enum class FillOrigin { Left, Right, Bottom, Top };

// The members by name, for scene files and messages.
constexpr auto EnumNames(FillOrigin) {
    return common::NameList<FillOrigin>({{FillOrigin::Left, "Left"},
                                         {FillOrigin::Right, "Right"},
                                         {FillOrigin::Bottom, "Bottom"},
                                         {FillOrigin::Top, "Top"}});
}

enum class FillDirection { Clockwise, CounterClockwise };

// The members by name, for scene files and messages.
constexpr auto EnumNames(FillDirection) {
    return common::NameList<FillDirection>({{FillDirection::Clockwise, "Clockwise"},
                                            {FillDirection::CounterClockwise, "CounterClockwise"}});
}

// An amount outside 0..1 is clamped; 0 gives no points.
std::vector<Vector2> FillPolygon(FillMethod method, FillOrigin origin, FillDirection direction, float amount);

}  // namespace engine
