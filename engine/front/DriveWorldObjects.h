#pragma once
// What the drive protocol reports of world objects (those drawn by cameras
// rather than laid out on a canvas): their transform, layer, collider and
// where they appear, in canvas units, through the main camera.

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/geometry/Geometry.h"
#include "engine/render/FrameCoverage.h"

namespace engine {

// The canvas rectangle of the object's renderers through the main camera (or
// else the first drawing camera that sees it); a point where its origin
// projects when it has no renderer; nothing without any camera.
std::optional<Rect> WorldObjectCanvasRect(const SceneObject& object);
// Adds position, rotation, scale, layer, collider, screenRect and visible.
void DescribeWorldObject(const SceneObject& object, nlohmann::ordered_json& answer);
// Whether a camera draws one of the object's renderers inside the canvas.
bool WorldObjectVisible(const SceneObject& object);
// Every world renderer that a drawing camera shows, in drawing order, with
// the share of its screenRect that the frame `coverage` was taken of shows.
nlohmann::ordered_json VisibleWorldObjects(World& world, const FrameCoverage& coverage);

}  // namespace engine
