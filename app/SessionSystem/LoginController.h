#pragma once
// Signs the user in to the game server and out again. Each login step sends
// the remembered credentials when there are any, otherwise asks the UI for the
// login form; a form submission is sent as typed. A successful answer
// remembers the credentials of the most recent request, raises OnLoggedIn with
// the session token and shows the main menu. Sign-out forgets the credentials
// and raises OnLoggedOut; the server is not told.
//
// The login step runs on every permissions grant and as the accept action of
// the session-expiration screen. Failed logins run nothing here: the response
// handler reports them.
//
// Collaborators, found at start: the login presenter, the login form and the
// logout form (presentersParentId), the request sender (networkParentId). The
// credential and key-value stores are world services.

#include <string>

#include "app/Core/PermissionsDependent/IPermissionsGrantDependent.h"
#include "app/NetworkSystem/Interfaces/EmptyImplementations/NullNetworkInterfaces.h"
#include "app/SessionSystem/EmptyImplementations/NullSessionInterfaces.h"
#include "app/SessionSystem/RememberedCredentials.h"
#include "common/WireRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace app {

using LoggedInEvent = engine::Event<common::SessionToken>;
using LoggedInView = engine::EventView<common::SessionToken>;
using LoggedOutEvent = engine::Event<>;
using LoggedOutView = engine::EventView<>;

class LoginController final : public engine::Component, public IPermissionsGrantDependent {
public:
    static constexpr const char* LoginPayloadKey = "LOGIN_PAYLOAD";

    void HandlePermissionsGrant() override { LogIn(); }
    void HandleLogIn() { LogIn(); }

    LoggedInView& OnLoggedIn() { return onLoggedIn; }
    LoggedOutView& OnLoggedOut() { return onLoggedOut; }

    void ProcessLoginTrigger(common::LoginPayload payload);
    void LogOut();

    template <class V>
    void Visit(V& v) {
        v.Field("networkParentId", networkParentId);
        v.Field("presentersParentId", presentersParentId);
    }

protected:
    void Start() override;

private:
    void LogIn();
    void RequestLogin(const common::LoginPayload& payload);
    void ProcessLoginResponse(const common::LoginResponse& response);
    RememberedCredentials Remembered() const;

    std::string networkParentId;
    std::string presentersParentId;

    NullRequestSender nullRequestSender;
    NullLoginPresenter nullLoginPresenter;
    NullLoginForm nullLoginForm;
    NullLogoutForm nullLogoutForm;
    IRequestSender* requestSender = &nullRequestSender;
    ILoginPresenter* loginPresenter = &nullLoginPresenter;
    common::LoginPayload recentlyRequestedPayload;

    LoggedInEvent onLoggedIn;
    LoggedOutEvent onLoggedOut;
};

}  // namespace app
