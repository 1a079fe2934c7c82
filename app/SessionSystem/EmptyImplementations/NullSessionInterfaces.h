#pragma once
// The lookup defaults of signing in and out: they do nothing, and the null
// forms never raise their events.

#include "app/SessionSystem/ILoginForm.h"
#include "app/SessionSystem/ILoginPresenter.h"
#include "app/SessionSystem/ILogoutForm.h"

namespace app {

class NullLoginPresenter final : public ILoginPresenter {
public:
    void PresentLoginForm() override {}
    void PresentSuccessfulLogin() override {}
};

class NullLoginForm final : public ILoginForm {
public:
    LoginTriggeredView& OnLoginTriggered() override { return onLoginTriggered; }

private:
    LoginTriggeredEvent onLoginTriggered;
};

class NullLogoutForm final : public ILogoutForm {
public:
    LogOutRequiredView& OnLogOutRequired() override { return onLogOutRequired; }

private:
    LogOutRequiredEvent onLogOutRequired;
};

}  // namespace app
