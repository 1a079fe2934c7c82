#pragma once
// Links inside the text label on its own scene object. A click on the link
// with the ID "Tutorial" (exact, case-sensitive) raises
// OnPanelToggleTriggered(Tutorial); any other link ID goes to the device's
// URL opener, which opens only http, https and mailto links. A click that
// hits no link does nothing.
//
// The link is found under the first active touch, else the mouse, not under
// the position the click event carries.

#include "app/UI/ButtonWrappers/PanelToggleButtonWrapper.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class TextLabel;
}

namespace app {

class HyperlinksWrapper final : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr std::string_view TutorialLinkId = "Tutorial";

    PanelToggleView& OnPanelToggleTriggered() { return onPanelToggleTriggered; }
    void OnPointerClick(const engine::PointerEvent& event) override;

    template <class V>
    void Visit(V&) {}

protected:
    void Start() override;

private:
    engine::TextLabel* textLabel = nullptr;
    PanelToggleEvent onPanelToggleTriggered;
};

}  // namespace app
