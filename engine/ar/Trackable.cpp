#include "engine/ar/Trackable.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Trackable::Awake() {
    IMarkerTracking* tracking = World().Services().Get<IMarkerTracking>();
    if (tracking == nullptr) {
        Log::Warning("Trackable " + Object().Path() + ": no marker tracking is installed; marker " +
                     std::to_string(markerId) + " will never be seen");
        return;
    }
    // The ID is read once: a marker's identity does not change while it lives.
    // The engine drops the registration when this trackable dies.
    tracking->AddHandler(markerId, *this);
}

void Trackable::OnTrackingStateChanged(MarkerTrackingState previous, MarkerTrackingState current) {
    state = current;
    onStateChanged.Raise(previous, current);
}

}  // namespace engine
