#pragma once
// A camera that films a scene we describe: markers at given poses over a
// cluttered background. Tests and the drive protocol move markers in and out of
// view with SetMarkers(); every Grab() shows the view as it is at that moment.

#include <chrono>
#include <mutex>

#include "engine/ar/ICameraSource.h"
#include "engine/ar/SyntheticFrameComposer.h"

namespace engine {

class SyntheticCameraSource final : public ICameraSource {
public:
    explicit SyntheticCameraSource(SyntheticView initialView = {},
                                   std::chrono::microseconds frameInterval = std::chrono::microseconds(33333))
        : view(std::move(initialView)), interval(frameInterval) {}

    // May be called from any thread, also while a capture thread grabs.
    void SetMarkers(std::vector<MarkerPlacement> markers);

    Result<void> Open() override;
    void Close() override;
    std::optional<CameraFrame> Grab() override;
    std::chrono::microseconds FrameInterval() const override { return interval; }
    bool SetContinuousAutoFocus(bool) override { return true; }

private:
    std::mutex mutex;  // guards view and composer
    SyntheticView view;
    SyntheticFrameComposer composer;
    std::chrono::microseconds interval;
    std::uint64_t sequence = 0;
    bool open = false;
};

}  // namespace engine
