/*
 * Links one marker ID in the tracking engine to a list of local handlers. Awake registers this
 * component, state changes then arrive through OnTrackingStateChanged, and OnDestroy ends the
 * registration. A null tracking pointer means nothing was registered, so teardown has nothing to
 * remove.
 */
#include "engine/ar/Trackable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Trackable::Awake() {
    tracking = World().Services().Get<IMarkerTracking>();
    if (tracking == nullptr) {
        Log::Warning("Trackable " + Object().Path() + ": no marker tracking is installed; marker " +
                     std::to_string(markerId) + " will never be seen");
        return;
    }
    // The ID is read once: a marker's identity does not change while it lives.
    registeredId = markerId;
    tracking->AddHandler(registeredId, *this);
}

void Trackable::OnDestroy() {
    // Uses the ID stored in Awake, so a later change to markerId cannot make this remove the wrong
    // registration.
    if (tracking != nullptr) tracking->RemoveHandler(registeredId, *this);
    tracking = nullptr;
    handlers.clear();
}

void Trackable::AddHandler(ITrackingStateHandler& handler) { handlers.push_back(&handler); }

void Trackable::RemoveHandler(ITrackingStateHandler& handler) {
    const auto found = std::find(handlers.begin(), handlers.end(), &handler);
    if (found != handlers.end()) handlers.erase(found);
}

void Trackable::OnTrackingStateChanged(MarkerTrackingState previous, MarkerTrackingState current) {
    state = current;
    // The copy keeps the loop valid when a handler edits the list. The lookup below skips handlers
    // removed meanwhile; one added now first hears the next change.
    const std::vector<ITrackingStateHandler*> targets = handlers;
    for (ITrackingStateHandler* handler : targets) {
        if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) continue;
        handler->OnTrackingStateChanged(previous, current);
    }
}

}  // namespace engine
