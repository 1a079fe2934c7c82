#pragma once
// The marker-tracking engine: reads the newest camera frame once per frame-loop
// step, finds the markers in it and tells each marker's handlers of its
// tracking-state changes (see IMarkerTracking).
//
//   Step(time)     once per frame, with unscaled seconds: tracking follows the
//                  camera, which a paused game does not stop. As a frame system
//                  (Progress phase) it steps itself with the frame clock.
//
// Handlers may add or remove handlers, or shut the engine down, while being
// called. Everything runs on the frame-loop thread; only the feed may grab
// frames on its own thread.

#include <future>
#include <map>
#include <memory>
#include <vector>

#include "engine/ar/IFrameFeed.h"
#include "engine/ar/IMarkerTracking.h"
#include "engine/ar/MarkerDetection.h"
#include "engine/ar/MarkerTrackStates.h"
#include "engine/ar/MarkerTrackingState.h"
#include "engine/core/World.h"

namespace engine {

struct TrackingSettings {
    // How long a marker may be out of sight before it is reported lost.
    double gracePeriodSeconds = 0.3;
    // Sightings whose code stood out less than this (grey levels) count as
    // Limited. On the real-photo set no ID that was not in the picture was
    // found at any margin, while true IDs at a third of the light go down to
    // 11: below 10 is left for what is barely readable. A Limited marker must clear it by half again to count as clear,
    // so that a marker hovering at the threshold does not flap between Limited
    // and Tracked (each return to Tracked is a new sighting for listeners).
    float lowConfidenceMargin = 10.0F;
    bool showMarkerOutlines = false;
};

class MarkerTrackingEngine final : public IMarkerTracking, public IFrameSystem {
public:
    MarkerTrackingEngine(std::unique_ptr<IFrameFeed> feed, std::unique_ptr<IMarkerDetector> detector,
                         const TrackingSettings& settings);
    ~MarkerTrackingEngine();
    MarkerTrackingEngine(const MarkerTrackingEngine&) = delete;
    MarkerTrackingEngine& operator=(const MarkerTrackingEngine&) = delete;

    bool Initialize() override;
    void Shutdown() override;
    bool IsRunning() const override { return running; }
    void SetContinuousAutoFocus(bool enabled) override;

    using IMarkerTracking::AddHandler;
    void AddHandler(int markerId, ITrackingStateHandler& handler, std::weak_ptr<const void> life) override;
    void RemoveHandler(int markerId, ITrackingStateHandler& handler) override;

    std::shared_ptr<const CameraFrame> LatestFrame() const override { return latestFrame; }
    const std::vector<MarkerDetection>& MarkersInView() const override { return markersInView; }
    bool ShowsMarkerOutlines() const override { return settings.showMarkerOutlines; }
    void SetShownShape(double widthOverHeight) override { shownShape = widthOverHeight; }

    void Step(double time);
    void OnFrame(World& world) override { Step(world.Time().unscaledTime); }
    MarkerTrackingState StateOf(int markerId) const { return states.StateOf(markerId); }

private:
    void Report(const std::vector<TrackingChange>& changes);
    void FinishPreparing();
    std::vector<MarkerDetection> DetectShown(const GrayImage& frame);
    bool IsRegistered(int markerId, const ITrackingStateHandler* handler) const;

    std::unique_ptr<IFrameFeed> feed;
    std::unique_ptr<IMarkerDetector> detector;
    // The detector's decoding table is built on a thread of its own when the
    // camera starts, so that neither start-up nor the first frame waits for it.
    std::future<void> preparing;
    TrackingSettings settings;
    MarkerTrackStates states;
    struct Registration {
        ITrackingStateHandler* handler;
        std::weak_ptr<const void> life;
    };
    std::multimap<int, Registration> handlers;
    std::shared_ptr<const CameraFrame> latestFrame;
    std::vector<MarkerDetection> markersInView;
    double shownShape = 0;
    GrayImage shownPart;  // reused from frame to frame
    bool running = false;
};

}  // namespace engine
