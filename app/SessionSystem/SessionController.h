#pragma once
// Holds the server session a login opens: keeps the current token, puts
// "Authorization: <tokenType> <accessToken>" on every request whose
// configuration asks for it, and renews the token 0.9 of the access lifetime
// after each login and each refresh, on the frame clock, for as long as the
// application runs. A token whose refresh lifetime is negative has expired:
// the session-expiration screen is shown, and accepting it runs the login
// step again.
//
// Where the server's numbers would break the cycle, it degrades instead, with
// a log line: a non-positive access lifetime refreshes at the next frame, but
// when answers keep carrying one the waits grow (1 s, doubling, at most 60 s)
// so that a confused server is not asked every frame; a lifetime that is not
// a number or longer than a day is waited for at most a day; a refresh answer
// without an access token keeps the current token and schedules nothing, as a
// failed refresh does.
//
// Sits on the login controller's scene object and in the group where the
// network connection looks for its authorizer. Collaborators, found at start:
// the session presenter (presentersParentId), the request sender
// (servicesParentId), the login controller (same object).

#include <string>

#include "app/NetworkSystem/Interfaces/EmptyImplementations/NullNetworkInterfaces.h"
#include "app/NetworkSystem/Interfaces/EmptyImplementations/NullSessionPresenter.h"
#include "app/NetworkSystem/Interfaces/IRequestAuthorizer.h"
#include "common/WireRecords.h"
#include "engine/core/Component.h"

namespace app {

class LoginController;

class SessionController final : public engine::Component, public IRequestAuthorizer {
public:
    static constexpr float ExpirationDurationMultiplier = 0.9F;
    // The longest wait for a refresh, whatever lifetime the server names.
    static constexpr float LongestRefreshDelay = 24.0F * 60.0F * 60.0F;
    // The waits after repeated non-positive access lifetimes: the first of a
    // row refreshes at the next frame, the next after this, doubling up to the
    // longest.
    static constexpr float FirstRepeatedRefreshDelay = 1.0F;
    static constexpr float LongestRepeatedRefreshDelay = 60.0F;

    void AuthorizeRequest(engine::HttpExchange& request) override;

    // The session-sustain step: keep the token, schedule its refresh or
    // present the expiry.
    void RequestSessionSustain(common::SessionToken sessionToken);
    void RequestSessionSustain(common::RefreshSessionResponse refreshSessionResponse);
    void FinishSession();

    const common::SessionToken& CurrentSessionToken() const { return currentSessionToken; }
    // Seconds on the frame clock at which the next refresh is due, and after
    // which the session counts as expired.
    float AccessTokenExpireTime() const { return accessTokenExpireTime; }
    float RefreshTokenExpireTime() const { return refreshTokenExpireTime; }

    template <class V>
    void Visit(V& v) {
        v.Field("servicesParentId", servicesParentId);
        v.Field("presentersParentId", presentersParentId);
    }

protected:
    void Start() override;

private:
    void HandleLoggedIn(common::SessionToken sessionToken);
    void Sustain(const common::SessionToken& sessionToken);
    float RefreshDelay(float now);
    engine::Sequence RefreshSequence(float delay);
    float Now() const { return static_cast<float>(Time().time); }

    std::string servicesParentId;
    std::string presentersParentId;

    float accessTokenExpireTime = 0;
    float refreshTokenExpireTime = 0;
    common::SessionToken currentSessionToken;
    // Sustain steps in a row whose access lifetime was zero or negative.
    int nonPositiveLifetimesInARow = 0;

    NullRequestSender nullRequestSender;
    NullSessionPresenter nullSessionPresenter;
    IRequestSender* requestSender = &nullRequestSender;
    ISessionPresenter* sessionPresenter = &nullSessionPresenter;
    LoginController* loginController = nullptr;
};

}  // namespace app
