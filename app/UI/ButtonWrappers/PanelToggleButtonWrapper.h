#pragma once
// A button that asks for a switch to the designer-chosen panel: every click
// of the button on its own scene object raises OnPanelToggleTriggered with
// panelToToggleTo. The panels controller subscribes to it.

#include "app/UI/Data/PanelType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace app {

using PanelToggleEvent = engine::Event<PanelType>;
using PanelToggleView = engine::EventView<PanelType>;

class PanelToggleButtonWrapper final : public engine::Component {
public:
    PanelToggleView& OnPanelToggleTriggered() { return onPanelToggleTriggered; }

    template <class V>
    void Visit(V& v) {
        v.Field("panelToToggleTo", panelToToggleTo);
    }

protected:
    void Start() override;

private:
    PanelType panelToToggleTo = PanelType::LackingPermissions;
    PanelToggleEvent onPanelToggleTriggered;
};

}  // namespace app
