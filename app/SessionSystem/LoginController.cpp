/*
 * Stored credentials (LogIn) and submitted ones (ProcessLoginTrigger) meet in RequestLogin. Both
 * callers first put the payload into recentlyRequestedPayload, because ProcessLoginResponse takes
 * the text it remembers from that field. Start has to run first: until then the presenter and
 * sender pointers lead to the null members and no form event is subscribed.
 */
#include "app/SessionSystem/LoginController.h"

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "common/WireCodec.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

void LoginController::Start() {
    loginPresenter =
        &ReferencesProvider::GetReferenceInChildren<ILoginPresenter>(presentersParentId, nullLoginPresenter);
    requestSender = &ReferencesProvider::GetReferenceInChildren<IRequestSender>(networkParentId, nullRequestSender);
    ILogoutForm& logoutForm =
        ReferencesProvider::GetReferenceInChildren<ILogoutForm>(presentersParentId, nullLogoutForm);
    ILoginForm& loginForm = ReferencesProvider::GetReferenceInChildren<ILoginForm>(presentersParentId, nullLoginForm);
    loginForm.OnLoginTriggered().Subscribe(this, &LoginController::ProcessLoginTrigger);
    logoutForm.OnLogOutRequired().Subscribe(this, &LoginController::LogOut);
}

// Built anew for each use from the key and the stores the world has at that moment, so no store
// pointer is kept between calls.
RememberedCredentials LoginController::Remembered() const {
    return RememberedCredentials(LoginPayloadKey, World().Services().Get<engine::ICredentialStore>(),
                                 World().Services().Get<engine::IKeyValueStore>());
}

void LoginController::LogIn() {
    RememberedCredentials remembered = Remembered();
    if (remembered.Exist()) {
        // An entry that exists but gives no text falls through to the form without being deleted;
        // deletion is for text that was read and could not be parsed.
        if (std::optional<std::string> text = remembered.Read()) {
            auto payload = common::FromJsonText<common::LoginPayload>(*text);
            if (payload.Ok()) {
                recentlyRequestedPayload = payload.Value();
                RequestLogin(recentlyRequestedPayload);
                return;
            }
            // The reason is not logged: it may quote the text, and so the password.
            engine::Log::Warning("The remembered credentials are not readable; they are forgotten and the "
                                 "login form is shown");
            // Forgetting the entry keeps the next LogIn from stumbling over the same text again.
            remembered.Delete();
        }
    }
    loginPresenter->PresentLoginForm();
}

void LoginController::ProcessLoginTrigger(common::LoginPayload payload) {
    recentlyRequestedPayload = std::move(payload);
    RequestLogin(recentlyRequestedPayload);
}

void LoginController::RequestLogin(const common::LoginPayload& payload) {
    requestSender->SendRequest(RequestBuilder()
                                   .OfType(RequestType::Login)
                                   .WithPayload(payload)
                                   .WithCompletionCallback<common::LoginResponse>(
                                       *this,
                                       [this](common::LoginResponse response) { ProcessLoginResponse(response); })
                                   .Build());
}

void LoginController::ProcessLoginResponse(const common::LoginResponse& response) {
    // The result is ignored on purpose: when the store refuses, the login still goes through and
    // the user just has to type the credentials next time.
    Remembered().Write(common::ToJsonText(recentlyRequestedPayload));
    // Raised ahead of the menu, so that SessionController, a subscriber, is handed the token
    // before the menu is presented.
    onLoggedIn.Raise(response.TokenData());
    loginPresenter->PresentSuccessfulLogin();
}

void LoginController::LogOut() {
    Remembered().Delete();
    // The copy in memory goes as well, so this field does not hold the password after sign-out.
    recentlyRequestedPayload = common::LoginPayload();
    onLoggedOut.Raise();
}

}  // namespace app
