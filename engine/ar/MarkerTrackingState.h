#pragma once
// A marker's tracking state, in the engine's order, and who hears of changes.

#include <string_view>

namespace engine {

enum class MarkerTrackingState {
    NoPose,
    Limited,   // found, but too unclear to trust
    Detected,  // found in this frame after not being tracked
    Tracked,   // found again in a following frame
    // Pose kept from other cues while the marker is out of sight. This engine has
    // no such cues and never reports it; the value keeps the order complete.
    ExtendedTracked,
};

std::string_view ToString(MarkerTrackingState state);

// Told of every change of one marker's state, on the frame-loop thread.
class ITrackingStateHandler {
public:
    virtual ~ITrackingStateHandler() = default;
    virtual void OnTrackingStateChanged(MarkerTrackingState previous, MarkerTrackingState current) = 0;
};

}  // namespace engine
