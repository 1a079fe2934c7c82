#pragma once
// The camera of the browser build: getUserMedia's stream (the rear camera
// preferred, about 640×480), each new picture copied out in RGBA by the page
// (preload.js) and taken once. Pictures arrive on the frame loop, so the feed
// is inline; the search for markers runs in a worker (WorkerMarkerDetector),
// so a frame never waits for it.
//
// Frames are recycled: a frame nobody else holds any more is refilled in place
// (RGBA read straight into its texture, luma computed into its own buffer),
// so a running camera allocates nothing once its size has settled.

#include <array>
#include <memory>
#include <string>

#include "engine/ar/IFrameFeed.h"

namespace engine {

class BrowserFrameFeed final : public IFrameFeed {
public:
    ~BrowserFrameFeed() override { Stop(); }

    // Asks for the stream; pictures follow once the user allowed it.
    Result<void> Start() override;
    void Stop() override;
    std::shared_ptr<const CameraFrame> Newest() override;
    // Browsers focus on their own; nothing to pass on.
    void SetContinuousAutoFocus(bool) override {}

private:
    std::shared_ptr<CameraFrame> Recycled(int width, int height);

    // Three: one with the caller, one with the detector, one being filled.
    std::array<std::shared_ptr<CameraFrame>, 3> frames;
    std::shared_ptr<const CameraFrame> newest;
    std::uint64_t sequence = 0;
    bool started = false;
};

}  // namespace engine
