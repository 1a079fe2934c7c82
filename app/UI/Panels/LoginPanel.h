#pragma once
// LoginPanel: the login form. Its button raises OnLoginTriggered with the two
// fields as typed (empty ones included); the panel validates and clears
// nothing.

#include "engine/core/Ref.h"
#include "app/SessionSystem/ILoginForm.h"
#include "app/UI/Panels/UIPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace app {

class LoginPanel final : public UIPanel, public ILoginForm {
public:
    LoginTriggeredEvent& OnLoginTriggered() override { return loginTriggered; }

    template <class V>
    void Visit(V& v) {
        UIPanel::Visit(v);
        v.Field("loginInput", loginInput);
        v.Field("passwordInput", passwordInput);
        v.Field("loginButton", loginButton);
    }

protected:
    void Start() override;

private:
    engine::Ref<engine::InputField> loginInput;
    engine::Ref<engine::InputField> passwordInput;
    engine::Ref<engine::Button> loginButton;
    LoginTriggeredEvent loginTriggered;
};

}  // namespace app
