// The Video4Linux2 camera as a browser has it: none. A device path given to
// the browser build names no camera it could reach, so opening says why; the
// browser's own camera is BrowserCameraSource.

#include "engine/ar/V4l2CameraSource.h"

namespace engine {

Result<void> V4l2CameraSource::Open() {
    return Error("camera devices cannot be opened in a browser").InFile(options.device);
}

void V4l2CameraSource::Close() {}

std::optional<CameraFrame> V4l2CameraSource::Grab() { return std::nullopt; }

bool V4l2CameraSource::SetContinuousAutoFocus(bool) { return false; }

}  // namespace engine
