#pragma once
// Hands camera frames to the frame loop.
//
//   Start()      opens the camera; the failure says why it cannot
//   Stop()       closes it; safe when not started
//   Newest()     the most recent frame, or null before the first one
//   SetContinuousAutoFocus(on)   passed on to the camera

#include <memory>
#include "engine/ar/CameraFrame.h"
#include "engine/core/Result.h"

namespace engine {

class IFrameFeed {
public:
    virtual ~IFrameFeed() = default;
    virtual Result<void> Start() = 0;
    virtual void Stop() = 0;
    virtual std::shared_ptr<const CameraFrame> Newest() = 0;
    virtual void SetContinuousAutoFocus(bool enabled) = 0;
};

}  // namespace engine
