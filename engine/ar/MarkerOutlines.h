#pragma once
// Draws the outlines of the markers in view over a camera picture, for the
// debug overlay of the camera view: green edges, the printed top-left corner
// marked in red so that a turned marker can be told at a glance.

#include <vector>

#include "engine/ar/CameraFrame.h"
#include "engine/ar/MarkerDetection.h"

namespace engine {

void DrawMarkerOutlines(Texture& picture, const std::vector<MarkerDetection>& markers);

}  // namespace engine
