#pragma once
// Grabs frames on a thread of its own so that a slow or blocking camera never
// holds up the frame loop; the frame loop only ever takes the newest frame.
//
// The source belongs to the capture thread while it runs: requests such as
// auto-focus are queued and applied by that thread between grabs. Stop() (and
// destruction) waits for the thread to finish its current grab and closes the
// source.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/ar/ICameraSource.h"
#include "engine/ar/IFrameFeed.h"

namespace engine {

class CaptureThread final : public IFrameFeed {
public:
    explicit CaptureThread(std::unique_ptr<ICameraSource> cameraSource) : source(std::move(cameraSource)) {}
    ~CaptureThread() override { Stop(); }
    CaptureThread(const CaptureThread&) = delete;
    CaptureThread& operator=(const CaptureThread&) = delete;

    Result<void> Start() override;
    void Stop() override;
    std::shared_ptr<const CameraFrame> Newest() override;
    void SetContinuousAutoFocus(bool enabled) override;

private:
    void Run();

    std::unique_ptr<ICameraSource> source;
    std::thread worker;
    std::mutex mutex;  // guards everything below
    std::condition_variable wake;
    bool stopping = false;
    std::shared_ptr<const CameraFrame> newest;
    std::optional<bool> pendingAutoFocus;
};

}  // namespace engine
