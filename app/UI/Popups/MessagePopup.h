#pragma once
// MessagePopup: a title, a message and an accept button that hides it. Made
// on demand by the popup creator, one per message, never reused.

#include "engine/core/Ref.h"
#include <string_view>

#include "app/UI/Popups/UIPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace app {

class MessagePopup final : public UIPopup {
public:
    // Note the order: the message first, the title second.
    void Setup(std::string_view message, std::string_view title);

    template <class V>
    void Visit(V& v) {
        v.Field("titleText", titleText);
        v.Field("messageContainer", messageContainer);
        v.Field("acceptButton", acceptButton);
    }

protected:
    void Start() override;

private:
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> messageContainer;
    engine::Ref<engine::Button> acceptButton;
};

}  // namespace app
