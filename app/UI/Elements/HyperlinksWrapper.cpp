#include "app/UI/Elements/HyperlinksWrapper.h"

#include "app/UI/Utils/SiblingComponent.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/UrlOpener.h"
#include "engine/input/Input.h"
#include "engine/text/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace app {

void HyperlinksWrapper::Start() {
    textLabel = SiblingComponent<engine::TextLabel>(*this);
}

void HyperlinksWrapper::OnPointerClick(const engine::PointerEvent&) {
    const auto* input = World().Services().Get<engine::Input>();
    if (textLabel == nullptr || input == nullptr) return;
    const engine::Vector2 position =
        input->TouchCount() > 0 ? input->Touches().front().position : input->MousePosition();
    // Links are hit-tested against the label's layout, which otherwise only a
    // drawing refreshes; a run that does not draw every frame must still find
    // them where they are now.
    const auto* font = World().Services().Get<const engine::IFont>();
    const auto* rect = Object().GetComponent<engine::RectTransform>();
    if (font != nullptr && rect != nullptr) textLabel->Layout(*font, rect->Area());
    const std::optional<std::string> linkId = textLabel->LinkAtScreenPoint(position);
    if (!linkId) return;
    if (*linkId == TutorialLinkId) {
        onPanelToggleTriggered.Raise(PanelType::Tutorial);
        return;
    }
    auto* opener = World().Services().Get<engine::IUrlOpener>();
    if (opener == nullptr) {
        engine::Log::Warning("No URL opener is installed; the link is not opened");
        return;
    }
    opener->Open(*linkId);
}

}  // namespace app
