#pragma once
// MarkerReader: one printed marker's link to the game it stands for. Sits
// beside the marker's Trackable; while the AR camera view is shown (the AR
// toggle says so), each new sighting of the marker (a change to Detected or
// Tracked from any other state) raises OnPlayabilityStatusRequired with
// presentedGameType, once; so does a marker in sight when the view is shown.
// Detected becoming Tracked, other states, and every change while the view is
// hidden, do nothing.
//
// Collaborators, found at start: the Trackable of the same object and the AR
// toggle (presentersParentId).

#include <string>

#include "app/AR/IARToggle.h"
#include "app/Games/IPlayabilityDependent.h"
#include "engine/ar/MarkerTrackingState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Trackable;
}

namespace app {

class MarkerReader final : public engine::Component, public IPlayabilityDependent {
public:
    engine::Event<common::GameType>& OnPlayabilityStatusRequired() override { return onPlayabilityStatusRequired; }

    common::GameType PresentedGameType() const { return presentedGameType; }
    bool IsEnabled() const { return isEnabled; }

    template <class V>
    void Visit(V& v) {
        v.Field("presentersParentId", presentersParentId);
        v.Field("presentedGameType", presentedGameType);
    }

protected:
    void Start() override;

private:
    void HandleARToggle(bool enabled);
    void HandleTrackingState(engine::MarkerTrackingState previous, engine::MarkerTrackingState current);

    std::string presentersParentId;
    common::GameType presentedGameType = common::GameType::SimonSays;
    bool isEnabled = false;

    engine::Ref<engine::Trackable> trackable;
    NullARToggle nullARToggle;
    engine::Event<common::GameType> onPlayabilityStatusRequired;
};

}  // namespace app
