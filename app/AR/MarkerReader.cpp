#include "app/AR/MarkerReader.h"

#include "app/ReferencesSystem/ReferencesProvider.h"
#include "engine/ar/Trackable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace app {

namespace {
bool IsSighting(engine::MarkerTrackingState state) {
    return state == engine::MarkerTrackingState::Detected || state == engine::MarkerTrackingState::Tracked;
}
}  // namespace

void MarkerReader::Start() {
    trackable = Object().GetComponent<engine::Trackable>();
    ReferencesProvider::GetReferenceInChildren<IARToggle>(presentersParentId, nullARToggle)
        .OnARToggleRequired()
        .Subscribe(this, &MarkerReader::HandleARToggle);
    if (!trackable) {
        engine::Log::Warning("The marker reader on " + Object().Path() +
                             " has no Trackable beside it: it will never see its marker");
        return;
    }
    trackable->OnStateChanged().Subscribe(this, &MarkerReader::HandleTrackingState);
}

void MarkerReader::HandleARToggle(bool enabled) {
    isEnabled = enabled;
    // A marker already in sight when the view opens is what the player now sees.
    if (enabled && trackable && IsSighting(trackable->State())) onPlayabilityStatusRequired.Raise(presentedGameType);
}

void MarkerReader::HandleTrackingState(engine::MarkerTrackingState previous, engine::MarkerTrackingState current) {
    if (!isEnabled) return;
    // Detected turning into Tracked is the same sighting going on: asking the
    // server again would only answer the player twice.
    if (IsSighting(current) && !IsSighting(previous)) onPlayabilityStatusRequired.Raise(presentedGameType);
}

}  // namespace app
