#pragma once
// Trackable: the component of one printed marker's scene object. It listens to
// the tracking engine for its marker ID and passes every tracking-state change
// (previous, new) on to its subscribers, in subscription order.
//
//   markerId                  designer field: the printed marker's ID
//   OnStateChanged()          subscribe here; a member subscription ends when its
//                             subscriber dies, so nobody unsubscribes for safety
//   State()                   the latest state reported
//
// Which game a marker stands for is designer data on the same object (the
// reader component next to it), never decided here. The tracking engine must be
// installed in World().Services() before the object awakes.

#include "engine/ar/IMarkerTracking.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Trackable final : public Component, public ITrackingStateHandler {
public:
    int markerId = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("markerId", markerId);
    }

    EventView<MarkerTrackingState, MarkerTrackingState>& OnStateChanged() { return onStateChanged; }
    MarkerTrackingState State() const { return state; }

    void OnTrackingStateChanged(MarkerTrackingState previous, MarkerTrackingState current) override;

protected:
    void Awake() override;

private:
    Event<MarkerTrackingState, MarkerTrackingState> onStateChanged;
    MarkerTrackingState state = MarkerTrackingState::NoPose;
};

}  // namespace engine
