/*
 * Passes a new frame from the feed to the detector, grades the finds as clear or unclear, and
 * hands them to the state machine, whose changes go out to the handlers. Step does nothing until
 * Initialize has succeeded. Shutdown forgets the markers without telling the handlers, but leaves
 * these registered, so they hear of changes again after a restart. Handlers are held as plain
 * pointers and must be removed before they are destroyed.
 */
#include "engine/ar/MarkerTrackingEngine.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float RecoveryFactor = 1.5F;
}  // namespace

MarkerTrackingEngine::MarkerTrackingEngine(std::unique_ptr<IFrameFeed> frameFeed,
                                           std::unique_ptr<IMarkerDetector> markerDetector,
                                           const TrackingSettings& chosen)
    : feed(std::move(frameFeed)),
      detector(std::move(markerDetector)),
      settings(chosen),
      states(chosen.gracePeriodSeconds) {}

MarkerTrackingEngine::~MarkerTrackingEngine() { Shutdown(); }

bool MarkerTrackingEngine::Initialize() {
    if (running) return true;
    // An empty text means that the feed has started.
    const std::string error = feed->Start();
    if (!error.empty()) {
        Log::Error("AR: the camera could not be started: " + error);
        return false;
    }
    running = true;
    return true;
}

void MarkerTrackingEngine::Shutdown() {
    if (!running) return;
    // This flag also ends a Report loop that is still under way when a handler calls Shutdown.
    running = false;
    feed->Stop();
    states.Reset();
    detector->Reset();
    latestFrame.reset();
    markersInView.clear();
}

void MarkerTrackingEngine::SetContinuousAutoFocus(bool enabled) {
    // A request made while stopped is dropped, not kept for the next start.
    if (running) feed->SetContinuousAutoFocus(enabled);
}

void MarkerTrackingEngine::Step(double time) {
    if (!running) return;
    std::shared_ptr<const CameraFrame> frame = feed->Newest();
    // A frame is known by its address. Since latestFrame keeps the old one alive, a new frame
    // cannot reuse that address and be mistaken for it.
    if (!frame || frame == latestFrame) {
        // Nothing new to look at: a marker can still run out of grace.
        Report(states.Expire(time));
        return;
    }
    latestFrame = std::move(frame);
    markersInView = detector->Detect(latestFrame->luma);
    std::vector<MarkerSighting> sightings;
    sightings.reserve(markersInView.size());
    for (const MarkerDetection& marker : markersInView) {
        // Read before Observe runs, so this is the state left by earlier frames.
        const bool limited = states.StateOf(marker.id) == MarkerTrackingState::Limited;
        // With a margin of 30, a Limited marker needs 45: a find at 40 leaves it Limited, while
        // for any other marker 40 is clear.
        const float clearMargin = settings.lowConfidenceMargin * (limited ? RecoveryFactor : 1.0F);
        sightings.push_back({marker.id, marker.decisionMargin < clearMargin});
    }
    Report(states.Observe(time, sightings));
}

void MarkerTrackingEngine::AddHandler(int markerId, ITrackingStateHandler& handler) {
    // Adding the same handler twice makes two entries and two calls per change; RemoveHandler
    // takes away one entry at a time.
    handlers.emplace(markerId, &handler);
}

void MarkerTrackingEngine::RemoveHandler(int markerId, ITrackingStateHandler& handler) {
    auto [first, last] = handlers.equal_range(markerId);
    for (auto it = first; it != last; ++it) {
        if (it->second == &handler) {
            handlers.erase(it);
            return;
        }
    }
}

bool MarkerTrackingEngine::IsRegistered(int markerId, const ITrackingStateHandler* handler) const {
    auto [first, last] = handlers.equal_range(markerId);
    for (auto it = first; it != last; ++it) {
        if (it->second == handler) return true;
    }
    return false;
}

void MarkerTrackingEngine::Report(const std::vector<TrackingChange>& changes) {
    for (const TrackingChange& change : changes) {
        // Handlers may add or remove handlers (or shut the engine down) while we
        // call them: walk a copy and skip whoever has been removed meanwhile.
        std::vector<ITrackingStateHandler*> targets;
        // A handler added during these calls is not in the copy and does not hear of this change.
        auto [first, last] = handlers.equal_range(change.id);
        for (auto it = first; it != last; ++it) targets.push_back(it->second);
        for (ITrackingStateHandler* handler : targets) {
            if (!running) return;
            // A removed handler may already be destroyed, so its pointer is compared with the
            // registered ones before it is followed.
            if (IsRegistered(change.id, handler)) handler->OnTrackingStateChanged(change.previous, change.current);
        }
    }
}

}  // namespace engine
