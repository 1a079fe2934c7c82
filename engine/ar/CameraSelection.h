#pragma once
// Which camera the engine films with, as written in the settings or after
// `--camera`:
//
//   device[:PATH][@WIDTHxHEIGHT]   a Video4Linux2 camera (default /dev/video0 at 1280x720)
//   clip:PATH                      a recorded clip: a folder of PNG frames or a .y4m file
//   synthetic[@WIDTHxHEIGHT]       the synthetic scene (no markers until told)
//   /dev/...                       short for device:/dev/...
//   PATH                           short for clip:PATH when it contains a '/' or
//                                  ends in .y4m

#include <memory>
#include <string>
#include <variant>

#include "engine/ar/ICameraSource.h"
#include "engine/ar/RecordedClipSource.h"
#include "engine/ar/V4l2CameraSource.h"
#include "engine/core/Result.h"

namespace engine {

struct ClipSelection {
    std::string path;
};

struct SyntheticSelection {
    int width = 1280;
    int height = 720;
};

using CameraSelection = std::variant<V4l2CameraOptions, ClipSelection, SyntheticSelection>;

Result<CameraSelection> ParseCameraSelection(std::string_view text);

// What a permission check has to open to know the camera is there: the device
// or clip path, or "synthetic".
std::string CameraOpenTarget(const CameraSelection& selection);

std::unique_ptr<ICameraSource> CreateCameraSource(const CameraSelection& selection);

}  // namespace engine
