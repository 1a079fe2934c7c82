#pragma once
// FrameCoverage: what of a described frame the player actually sees. The
// frame is sampled on a grid of canvas points; at each point it keeps the
// last command that paints it at least half opaque (a polygon by its colour
// and its texture's alpha there, a picture wholly; text never covers). An
// object's point is seen when that command is the object's own, one of its
// descendants', or drawn before the object's last command.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/geometry/Geometry.h"
#include "engine/ui/DrawList.h"

namespace engine {

class SceneObject;

class FrameCoverage {
public:
    // Samples `list` over a canvas of `size`, every `step` canvas units.
    FrameCoverage(const DrawList& list, Vector2 size, float step = 8);

    // The share (0 to 1) of `rect`'s points inside the canvas that the
    // player sees of `object`; 0 when none of it lies inside the canvas. A
    // rectangle without area is judged at its one point.
    float Seen(const SceneObject& object, Rect rect) const;

private:
    void Paint(std::size_t index, const DrawCommand& command);
    bool SeenAt(const SceneObject& object, int last, int column, int row) const;

    float step;
    int columns;
    int rows;
    std::vector<int> top;  // per point, the index of the last covering command, -1 for none
    std::vector<const SceneObject*> owners;
    std::unordered_map<const SceneObject*, int> lastCommand;
};

}  // namespace engine
