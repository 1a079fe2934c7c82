#include "app/UI/ButtonWrappers/PanelToggleButtonWrapper.h"

#include "app/UI/Utils/SiblingComponent.h"
#include "engine/ui/Button.h"

namespace app {

void PanelToggleButtonWrapper::Start() {
    auto* button = SiblingComponent<engine::Button>(*this);
    if (button == nullptr) return;
    // The button may outlive this wrapper (a component removed at run time).
    button->AddListener([self = Self(), this] {
        if (self) onPanelToggleTriggered.Raise(panelToToggleTo);
    });
}

}  // namespace app
