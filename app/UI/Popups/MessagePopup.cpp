/*
 * Puts the two texts into whichever labels are assigned and lets the accept button hide the popup;
 * showing it is the caller's step.
 */
#include "app/UI/Popups/MessagePopup.h"

#include <string>

namespace app {

void MessagePopup::Start() {
    if (acceptButton) acceptButton->AddListener(*this, [this] { Disable(); });
}

void MessagePopup::Setup(std::string_view message, std::string_view title) {
    if (messageContainer) messageContainer->SetText(std::string(message));
    if (titleText) titleText->SetText(std::string(title));
}

}  // namespace app
