#include "app/SessionSystem/SessionController.h"

#include <algorithm>
#include <cmath>

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "app/SessionSystem/LoginController.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace app {

void SessionController::Start() {
    sessionPresenter =
        &ReferencesProvider::GetReferenceInChildren<ISessionPresenter>(presentersParentId, nullSessionPresenter);
    requestSender = &ReferencesProvider::GetReferenceInChildren<IRequestSender>(servicesParentId, nullRequestSender);
    loginController = Object().GetComponent<LoginController>();
    if (loginController == nullptr) {
        engine::Log::Warning("The session controller on " + Object().Path() +
                             " has no login controller beside it: no session will start");
        return;
    }
    // The screen keeps the action beyond any lifetime it knows of.
    const engine::Ref<LoginController> login = loginController;
    sessionPresenter->SetupSessionExpiration([login] {
        if (LoginController* alive = login.Get()) alive->HandleLogIn();
    });
    loginController->OnLoggedIn().Subscribe(this, &SessionController::HandleLoggedIn);
    loginController->OnLoggedOut().Subscribe(this, &SessionController::FinishSession);
}

void SessionController::AuthorizeRequest(engine::HttpExchange& request) {
    // Plain concatenation: the server's texts go out as it gave them.
    request.SetRequestHeader("Authorization",
                             currentSessionToken.TokenType() + " " + currentSessionToken.AccessToken());
}

void SessionController::HandleLoggedIn(common::SessionToken sessionToken) {
    // A login is paced by the user, never a loop: it starts a fresh row.
    nonPositiveLifetimesInARow = 0;
    RequestSessionSustain(std::move(sessionToken));
}

// Returning early leaves the token, both deadlines and the row counter untouched, so
// AuthorizeRequest goes on using the earlier token.
void SessionController::RequestSessionSustain(common::RefreshSessionResponse refreshSessionResponse) {
    const common::SessionToken& token = refreshSessionResponse.SessionToken();
    if (token.AccessToken().empty()) {
        engine::Log::Plain("The refresh answer carries no access token; the current token stays in use and no "
                           "further refresh is scheduled");
        return;
    }
    RequestSessionSustain(token);
}

void SessionController::RequestSessionSustain(common::SessionToken sessionToken) {
    // The clock is read once, so that both deadlines and the delay are measured from the same
    // instant.
    const float now = Now();
    currentSessionToken = std::move(sessionToken);
    // For example, an access lifetime of 3600 s received at 100 s gives 3600 * 0.9 + 100 = 3340,
    // so the refresh is sent 3240 s from now.
    accessTokenExpireTime = currentSessionToken.AccessTokenExpiresIn() * ExpirationDurationMultiplier + now;
    refreshTokenExpireTime = currentSessionToken.RefreshTokenExpiresIn() * ExpirationDurationMultiplier + now;
    // Cancels the wait of an earlier token, which would otherwise refresh alongside the new one.
    // It comes before the expiry test so that no refresh is left waiting behind the expiration
    // screen.
    StopAllSequences();
    // The comparison is strict: a refresh lifetime of 0 gives a deadline equal to now and still
    // counts as valid, while -10 at 100 s gives 91 and has expired. NaN compares false and goes on
    // to the refresh.
    if (now > refreshTokenExpireTime) {
        sessionPresenter->PresentSessionExpiration();
        return;
    }
    StartSequence(RefreshSequence(RefreshDelay(now)));
}

float SessionController::RefreshDelay(float now) {
    const float lifetime = currentSessionToken.AccessTokenExpiresIn();
    // NaN is tested first because it fails every comparison and would otherwise be counted below
    // as a non-positive lifetime. The limit applies to the delay after the multiplier: a lifetime
    // of 90000 s gives 81000 s, under the 86400 s limit, and is used as it is.
    if (std::isnan(lifetime) || accessTokenExpireTime - now > LongestRefreshDelay) {
        nonPositiveLifetimesInARow = 0;
        engine::Log::Plain("The access token's lifetime is not believable; it is refreshed in a day instead");
        return LongestRefreshDelay;
    }
    if (lifetime > 0) {
        nonPositiveLifetimesInARow = 0;
    } else if (++nonPositiveLifetimesInARow > 1) {
        // The second in a row has 0 doublings and waits 1 s, the third waits 2 s, and the eighth
        // would wait 64 s but is cut to 60 s. The limit of 16 keeps the power small however long
        // the row gets.
        const int doublings = std::min(nonPositiveLifetimesInARow - 2, 16);
        const float delay = std::min(LongestRepeatedRefreshDelay,
                                     FirstRepeatedRefreshDelay * std::exp2(static_cast<float>(doublings)));
        engine::Log::Plain("The server keeps giving access tokens no lifetime; the next refresh waits " +
                           std::to_string(static_cast<int>(delay)) + " s");
        return delay;
    }
    // The first non-positive lifetime of a row also ends here and gives 0, which RefreshSequence
    // turns into a wait of one frame.
    return now > accessTokenExpireTime ? 0.0F : accessTokenExpireTime - now;
}

engine::Sequence SessionController::RefreshSequence(float delay) {
    if (delay > 0) {
        co_await engine::WaitSeconds(delay);
    } else {
        // Even without a delay a frame passes, so the request is not sent from within the response
        // callback that scheduled it, and a server answering at once cannot cause a recursion.
        co_await engine::NextFrame();
    }
    requestSender->SendRequest(
        RequestBuilder()
            .OfType(RequestType::RefreshSession)
            .WithPayload(common::RefreshSessionPayload(currentSessionToken))
            .WithCompletionCallback<common::RefreshSessionResponse>(
                *this, [this](common::RefreshSessionResponse response) { RequestSessionSustain(std::move(response)); })
            .Build());
}

void SessionController::FinishSession() {
    currentSessionToken = common::SessionToken();
    // Without this the waiting sequence would wake up and send a refresh with the emptied token.
    StopAllSequences();
}

}  // namespace app
