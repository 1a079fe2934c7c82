/*
 * Turns camera frames into tracking-state changes and delivers them to the handlers registered for
 * each marker ID. Step takes the feed's newest frame, has the detector search the shown part,
 * grades each find as clear or low in confidence and passes the grades to the state machine, whose
 * changes go out through Report. Initialize starts preparing the detector in the background, so
 * FinishPreparing has to come before Detect or Reset touches it.
 */
#include "engine/ar/MarkerTrackingEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// With the default margin of 10, a Limited marker needs 15 to count as clear, so one at 12 stays
// Limited if it was, and stays clear if it was not.
constexpr float RecoveryFactor = 1.5F;

// The centred part of a frame that a screen of `shape` (width over height)
// shows when the frame is scaled to cover it.
PixelRect ShownPart(int width, int height, double shape) {
    // Written as a negation so that NaN, like zero, selects the whole frame.
    if (!(shape > 0) || width <= 0 || height <= 0) return {0, 0, width, height};
    const double frameShape = static_cast<double>(width) / height;
    // The frame is wider than the screen, so the sides are cut: 640x480 at shape 0.5625 shows 270
    // columns starting at x = 185. At shape 2 the rows are cut instead, leaving 320 from y = 80.
    if (frameShape > shape) {
        const int shown = std::max(1, static_cast<int>(std::lround(height * shape)));
        return {(width - shown) / 2, 0, shown, height};
    }
    const int shown = std::max(1, static_cast<int>(std::lround(width / shape)));
    return {0, (height - shown) / 2, width, shown};
}
}  // namespace

MarkerTrackingEngine::MarkerTrackingEngine(std::unique_ptr<IFrameFeed> frameFeed,
                                           std::unique_ptr<IMarkerDetector> markerDetector,
                                           const TrackingSettings& chosen)
    : feed(std::move(frameFeed)),
      detector(std::move(markerDetector)),
      settings(chosen),
      states(chosen.gracePeriodSeconds) {}

MarkerTrackingEngine::~MarkerTrackingEngine() {
    Shutdown();
    FinishPreparing();
}

void MarkerTrackingEngine::FinishPreparing() {
    // get() waits for the thread, or runs a deferred Prepare right here, and leaves the future
    // invalid, so further calls return at once.
    if (preparing.valid()) preparing.get();
}

bool MarkerTrackingEngine::Initialize() {
    if (running) return true;
    const Result<void> started = feed->Start();
    if (!started) {
        Log::Error("AR: the camera could not be started: " + started.Failure().Text());
        return false;
    }
    running = true;
    if (!preparing.valid()) {
        // A bare pointer is enough because the destructor waits for the task before the detector
        // is destroyed.
        IMarkerDetector* toPrepare = detector.get();
#ifdef __EMSCRIPTEN__
        // The browser build has no threads (a thread's start aborts it): the
        // table is then built on the first frame instead.
        preparing = std::async(std::launch::deferred, [toPrepare] { toPrepare->Prepare(); });
#else
        preparing = std::async(std::launch::async, [toPrepare] { toPrepare->Prepare(); });
#endif
    }
    return true;
}

void MarkerTrackingEngine::Shutdown() {
    if (!running) return;
    // A handler may have called this from inside Report, which checks the flag before each call
    // and so stops there. Registrations are kept and serve again after the next start.
    running = false;
    feed->Stop();
    states.Reset();
    // Prepare may still be using the detector on its own thread, so Reset has to wait for it.
    FinishPreparing();
    detector->Reset();
    latestFrame.reset();
    markersInView.clear();
}

void MarkerTrackingEngine::SetContinuousAutoFocus(bool enabled) {
    if (running) feed->SetContinuousAutoFocus(enabled);
}

void MarkerTrackingEngine::Step(double time) {
    if (!running) return;
    std::shared_ptr<const CameraFrame> frame = feed->Newest();
    // Comparing addresses is reliable because latestFrame keeps the old frame alive, so a new one
    // cannot take its place in memory.
    if (!frame || frame == latestFrame) {
        // Nothing new to look at: a marker can still run out of grace.
        Report(states.Expire(time));
        return;
    }
    latestFrame = std::move(frame);
    FinishPreparing();
    markersInView = DetectShown(latestFrame->luma);
    std::vector<MarkerSighting> sightings;
    sightings.reserve(markersInView.size());
    for (const MarkerDetection& marker : markersInView) {
        // This is the state before the current frame, as Observe runs only after all sightings are
        // graded.
        const bool limited = states.StateOf(marker.id) == MarkerTrackingState::Limited;
        const float clearMargin = settings.lowConfidenceMargin * (limited ? RecoveryFactor : 1.0F);
        sightings.push_back({marker.id, marker.decisionMargin < clearMargin});
    }
    // Comes last, so handlers that ask for LatestFrame or MarkersInView get the frame that caused
    // the change.
    Report(states.Observe(time, sightings));
}

std::vector<MarkerDetection> MarkerTrackingEngine::DetectShown(const GrayImage& frame) {
    const PixelRect part = ShownPart(frame.width, frame.height, shownShape);
    if (part.width == frame.width && part.height == frame.height) return detector->Detect(frame);
    shownPart.width = part.width;
    shownPart.height = part.height;
    shownPart.pixels.resize(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height));
    for (int y = 0; y < part.height; ++y) {
        const auto from = frame.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(part.y + y) *
                                                                                 static_cast<std::size_t>(frame.width) +
                                                                             static_cast<std::size_t>(part.x));
        std::copy(from, from + part.width,
                  shownPart.pixels.begin() +
                      static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * static_cast<std::size_t>(part.width)));
    }
    // The detector sees the crop as a picture of its own, so its coordinates are moved back into
    // the frame: with a crop starting at x = 185, a corner at 10 becomes 195.
    std::vector<MarkerDetection> found = detector->Detect(shownPart);
    for (MarkerDetection& d : found) {
        for (Point2& corner : d.corners) corner = {corner.x + part.x, corner.y + part.y};
        d.centre = {d.centre.x + part.x, d.centre.y + part.y};
    }
    return found;
}

void MarkerTrackingEngine::AddHandler(int markerId, ITrackingStateHandler& handler, std::weak_ptr<const void> life) {
    // Handlers that died are dropped here, so markers that come and go with
    // scenes do not grow the list.
    std::erase_if(handlers, [](const auto& entry) { return entry.second.life.expired(); });
    handlers.emplace(markerId, Registration{&handler, std::move(life)});
}

void MarkerTrackingEngine::RemoveHandler(int markerId, ITrackingStateHandler& handler) {
    auto [first, last] = handlers.equal_range(markerId);
    for (auto it = first; it != last; ++it) {
        if (it->second.handler == &handler) {
            // One call removes one registration: a handler added twice for an ID must be removed
            // twice.
            handlers.erase(it);
            return;
        }
    }
}

// Compares addresses without touching the handler, which may already be destroyed.
bool MarkerTrackingEngine::IsRegistered(int markerId, const ITrackingStateHandler* handler) const {
    auto [first, last] = handlers.equal_range(markerId);
    for (auto it = first; it != last; ++it) {
        if (it->second.handler == handler && !it->second.life.expired()) return true;
    }
    return false;
}

void MarkerTrackingEngine::Report(const std::vector<TrackingChange>& changes) {
    for (const TrackingChange& change : changes) {
        // Handlers may add or remove handlers (or shut the engine down) while we
        // call them: walk a copy and skip whoever has been removed or died meanwhile.
        std::vector<ITrackingStateHandler*> targets;
        // A handler added for this ID during the calls is not in the copy and hears only of later
        // changes.
        auto [first, last] = handlers.equal_range(change.id);
        for (auto it = first; it != last; ++it) targets.push_back(it->second.handler);
        for (ITrackingStateHandler* handler : targets) {
            if (!running) return;
            if (IsRegistered(change.id, handler)) handler->OnTrackingStateChanged(change.previous, change.current);
        }
    }
}

}  // namespace engine
