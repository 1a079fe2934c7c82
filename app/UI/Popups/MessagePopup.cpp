#include "app/UI/Popups/MessagePopup.h"

#include <string>

namespace app {
namespace {

// "1. ..." opens a numbered list, whose lines read down their numbers.
bool IsNumberedList(std::string_view message) { return message.starts_with("1. "); }

}  // namespace

void MessagePopup::Start() {
    if (acceptButton) acceptButton->AddListener(*this, [this] { Disable(); });
}

void MessagePopup::Setup(std::string_view message, std::string_view title) {
    if (messageContainer) {
        messageContainer->SetText(std::string(message));
        // A list starts at the left edge; prose keeps the card's alignment.
        if (IsNumberedList(message)) messageContainer->style.horizontal = engine::HorizontalAlign::Left;
    }
    if (titleText) titleText->SetText(std::string(title));
}

}  // namespace app
