#pragma once
// The UI side of signing in.
//
//   PresentLoginForm()         nothing is remembered: show the login form
//   PresentSuccessfulLogin()   signed in: show the main menu

namespace app {

class ILoginPresenter {
public:
    virtual ~ILoginPresenter() = default;
    virtual void PresentLoginForm() = 0;
    virtual void PresentSuccessfulLogin() = 0;
};

}  // namespace app
