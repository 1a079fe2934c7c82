/*
 * Subscribes to the sibling Button at start; the listener reads panelToToggleTo at each click, not
 * at subscription.
 */
#include "app/UI/ButtonWrappers/PanelToggleButtonWrapper.h"

#include "app/UI/Utils/SiblingComponent.h"
#include "engine/ui/Button.h"

namespace app {

void PanelToggleButtonWrapper::Start() {
    auto* button = SiblingComponent<engine::Button>(*this);
    if (button == nullptr) return;
    button->AddListener(*this, [this] { onPanelToggleTriggered.Raise(panelToToggleTo); });
}

}  // namespace app
