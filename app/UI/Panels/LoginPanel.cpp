/*
 * Builds the login payload inside the click listener, so it carries the text present at that
 * moment. An input that is not set counts as an empty string.
 */
#include "app/UI/Panels/LoginPanel.h"

namespace app {

void LoginPanel::Start() {
    if (loginButton == nullptr) return;
    loginButton->AddListener(*this, [this] {
        const common::LoginPayload payload(loginInput ? loginInput->Text() : std::string(),
                                           passwordInput ? passwordInput->Text() : std::string());
        loginTriggered.Raise(payload);
    });
}

}  // namespace app
