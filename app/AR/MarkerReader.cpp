/*
 * Turns sightings of one marker into playability requests, gated by the AR toggle. Start wires
 * both inputs, the toggle and the Trackable; the last toggle value decides whether a tracking
 * change gets through.
 */
#include "app/AR/MarkerReader.h"

#include "app/ReferencesSystem/ReferencesProvider.h"
#include "engine/ar/Trackable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace app {

void MarkerReader::Start() {
    trackable = Object().GetComponent<engine::Trackable>();
    // Subscribed before the Trackable check, so isEnabled follows the toggle even on an object
    // without a Trackable.
    ReferencesProvider::GetReferenceInChildren<IARToggle>(presentersParentId, nullARToggle)
        .OnARToggleRequired()
        .Subscribe(this, &MarkerReader::HandleARToggle);
    if (trackable == nullptr) {
        engine::Log::Warning("The marker reader on " + Object().Path() +
                             " has no Trackable beside it: it will never see its marker");
        return;
    }
    trackable->AddHandler(*this);
}

void MarkerReader::OnDestroy() {
    if (trackable != nullptr) trackable->RemoveHandler(*this);
}

// The previous state is ignored: Detected followed by Tracked raises the event twice.
void MarkerReader::OnTrackingStateChanged(engine::MarkerTrackingState, engine::MarkerTrackingState current) {
    if (!isEnabled) return;
    if (current == engine::MarkerTrackingState::Detected || current == engine::MarkerTrackingState::Tracked) {
        onPlayabilityStatusRequired.Raise(presentedGameType);
    }
}

}  // namespace app
