// The Video4Linux2 camera as a browser has it: none. A device path given to
// the browser build names no camera it could reach, so opening says why; the
// browser's own camera is BrowserCameraSource.

// The header's fields belong to the Linux implementation, which this one
// replaces; clang would call each of them unused here.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "engine/ar/V4l2CameraSource.h"
#pragma clang diagnostic pop

namespace engine {

Result<void> V4l2CameraSource::Open() {
    return Error("camera devices cannot be opened in a browser").InFile(options.device);
}

void V4l2CameraSource::Close() {}

std::optional<CameraFrame> V4l2CameraSource::Grab() { return std::nullopt; }

bool V4l2CameraSource::SetContinuousAutoFocus(bool) { return false; }

}  // namespace engine
