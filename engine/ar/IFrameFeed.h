#pragma once
// Hands camera frames to the frame loop.
//
//   Start()      opens the camera; an error text when it cannot
//   Stop()       closes it; safe when not started
//   Newest()     the most recent frame, or null before the first one
//   SetContinuousAutoFocus(on)   passed on to the camera

#include <memory>
#include <string>

#include "engine/ar/CameraFrame.h"

namespace engine {

class IFrameFeed {
public:
    virtual ~IFrameFeed() = default;
    virtual std::string Start() = 0;
    virtual void Stop() = 0;
    virtual std::shared_ptr<const CameraFrame> Newest() = 0;
    virtual void SetContinuousAutoFocus(bool enabled) = 0;
};

}  // namespace engine
