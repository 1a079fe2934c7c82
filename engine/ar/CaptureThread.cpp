/*
 * Runs the camera source on a worker thread that publishes each grabbed frame, replacing the one
 * before. Start opens the source before the worker exists and Stop joins the worker before closing
 * it. The mutex covers the hand-over of frames, focus requests and the stop flag, but is never
 * held during a grab.
 */
#include "engine/ar/CaptureThread.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::chrono::milliseconds RetryDelay{20};
}  // namespace

Result<void> CaptureThread::Start() {
    if (worker.joinable()) return Success();
    MARKERPLAY_TRY(source->Open());
    // Stop leaves this set, so a restarted worker would otherwise quit at once.
    stopping = false;
    worker = std::thread([this] { Run(); });
    return Success();
}

void CaptureThread::Stop() {
    if (!worker.joinable()) return;
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
    source->Close();
    // Newest returns null again until a restarted worker publishes.
    std::lock_guard lock(mutex);
    newest.reset();
    pendingAutoFocus.reset();
}

std::shared_ptr<const CameraFrame> CaptureThread::Newest() {
    std::lock_guard lock(mutex);
    return newest;
}

void CaptureThread::SetContinuousAutoFocus(bool enabled) {
    std::lock_guard lock(mutex);
    pendingAutoFocus = enabled;
}

void CaptureThread::Run() {
    const auto interval = source->FrameInterval();
    auto nextGrab = std::chrono::steady_clock::now();
    for (;;) {
        std::optional<bool> autoFocus;
        {
            std::unique_lock lock(mutex);
            // Paced sources (clips, synthetic) wait here; a device blocks in Grab.
            wake.wait_until(lock, nextGrab, [this] { return stopping; });
            if (stopping) return;
            // Takes the request and leaves none pending, so the source is called once per request
            // and outside the lock.
            autoFocus.swap(pendingAutoFocus);
        }
        if (autoFocus && !source->SetContinuousAutoFocus(*autoFocus)) {
            Log::Warning("Camera: continuous auto-focus is not available on this camera");
        }
        nextGrab += interval;
        const auto now = std::chrono::steady_clock::now();
        // With a 33 ms interval, a 100 ms stall leads to one immediate grab, not three.
        if (nextGrab < now) nextGrab = now;  // never try to catch up after a stall
        std::optional<CameraFrame> frame = source->Grab();
        if (!frame) {
            // A camera that fails at once (unplugged, busy) must not spin the thread.
            nextGrab = std::max(nextGrab, std::chrono::steady_clock::now() + RetryDelay);
            continue;
        }
        auto shared = std::make_shared<const CameraFrame>(std::move(*frame));
        std::lock_guard lock(mutex);
        newest = std::move(shared);
    }
}

}  // namespace engine
