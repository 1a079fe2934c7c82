#pragma once
// The marker-tracking engine: reads the newest camera frame once per frame-loop
// step, finds the markers in it and tells each marker's handlers of its
// tracking-state changes.
//
//   Initialize()   starts the camera; true when running (idempotent)
//   Shutdown()     stops the camera and forgets every marker silently (idempotent)
//   Step(time)     once per frame, with the frame clock's unscaled seconds
//   AddHandler / RemoveHandler   per marker ID; a handler may remove itself or
//                  others while being called
//   LatestFrame(), MarkersInView()   what the camera view draws
//
// Everything runs on the frame-loop thread; only the feed may grab frames on
// its own thread.

#include <map>
#include <memory>
#include <vector>

#include "engine/ar/IFrameFeed.h"
#include "engine/ar/MarkerDetection.h"
#include "engine/ar/MarkerTrackStates.h"
#include "engine/ar/MarkerTrackingState.h"

namespace engine {

struct TrackingSettings {
    // How long a marker may be out of sight before it is reported lost.
    double gracePeriodSeconds = 0.3;
    // Sightings whose code stood out less than this (grey levels) count as Limited.
    float lowConfidenceMargin = 30.0F;
};

class MarkerTrackingEngine {
public:
    MarkerTrackingEngine(std::unique_ptr<IFrameFeed> feed, std::unique_ptr<IMarkerDetector> detector,
                         const TrackingSettings& settings);
    ~MarkerTrackingEngine();
    MarkerTrackingEngine(const MarkerTrackingEngine&) = delete;
    MarkerTrackingEngine& operator=(const MarkerTrackingEngine&) = delete;

    bool Initialize();
    void Shutdown();
    bool IsRunning() const { return running; }
    void Step(double time);

    void SetContinuousAutoFocus(bool enabled);

    void AddHandler(int markerId, ITrackingStateHandler& handler);
    void RemoveHandler(int markerId, ITrackingStateHandler& handler);

    MarkerTrackingState StateOf(int markerId) const { return states.StateOf(markerId); }
    std::shared_ptr<const CameraFrame> LatestFrame() const { return latestFrame; }
    const std::vector<MarkerDetection>& MarkersInView() const { return markersInView; }

private:
    void Report(const std::vector<TrackingChange>& changes);
    bool IsRegistered(int markerId, const ITrackingStateHandler* handler) const;

    std::unique_ptr<IFrameFeed> feed;
    std::unique_ptr<IMarkerDetector> detector;
    TrackingSettings settings;
    MarkerTrackStates states;
    std::multimap<int, ITrackingStateHandler*> handlers;
    std::shared_ptr<const CameraFrame> latestFrame;
    std::vector<MarkerDetection> markersInView;
    bool running = false;
};

}  // namespace engine
