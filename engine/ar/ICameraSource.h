#pragma once
// A supplier of camera frames: a device, a recorded clip or a synthetic scene.
//
//   Open()                       starts delivering; the failure says why it cannot
//   Close()                      stops; safe to call when not open
//   Grab()                       the next frame, or nothing when none could be read
//   FrameInterval()              how long a consumer should wait between grabs
//                                (zero when Grab itself waits for the hardware)
//   SetContinuousAutoFocus(on)   whether the source could honour it
//
// A source is used by one thread at a time; the capture thread owns it while it
// runs.

#include <chrono>
#include <optional>

#include "engine/ar/CameraFrame.h"
#include "engine/core/Result.h"

namespace engine {

class ICameraSource {
public:
    virtual ~ICameraSource() = default;
    virtual Result<void> Open() = 0;
    virtual void Close() = 0;
    virtual std::optional<CameraFrame> Grab() = 0;
    virtual std::chrono::microseconds FrameInterval() const = 0;
    virtual bool SetContinuousAutoFocus(bool enabled) = 0;
};

}  // namespace engine
