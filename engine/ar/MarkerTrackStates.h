#pragma once
// The per-marker state machine: turns the markers seen in each camera frame
// into tracking-state changes.
//
// A marker is Detected the first frame it is found (Limited when only found
// with low confidence), Tracked while it keeps being found, and only returns to
// NoPose once it has been out of sight for the grace period, so a marker that
// flickers out for a frame or two keeps its state and reports nothing.

#include <map>
#include <vector>

#include "engine/ar/MarkerTrackingState.h"

namespace engine {

struct MarkerSighting {
    int id = 0;
    bool lowConfidence = false;
};

struct TrackingChange {
    int id = 0;
    MarkerTrackingState previous = MarkerTrackingState::NoPose;
    MarkerTrackingState current = MarkerTrackingState::NoPose;
    bool operator==(const TrackingChange&) const = default;
};

class MarkerTrackStates {
public:
    explicit MarkerTrackStates(double gracePeriodSeconds) : gracePeriod(gracePeriodSeconds) {}

    // A new camera frame at `time` (seconds, never going back) showed exactly
    // these markers. Changes come in marker-ID order.
    std::vector<TrackingChange> Observe(double time, const std::vector<MarkerSighting>& sightings);
    // No new frame: only markers whose grace period has run out change.
    std::vector<TrackingChange> Expire(double time);
    // Forgets every marker without reporting anything.
    void Reset() { markers.clear(); }

    MarkerTrackingState StateOf(int id) const;

private:
    struct Track {
        MarkerTrackingState state = MarkerTrackingState::NoPose;
        double lastSeen = 0;
    };

    double gracePeriod;
    std::map<int, Track> markers;  // only markers not in NoPose
};

}  // namespace engine
