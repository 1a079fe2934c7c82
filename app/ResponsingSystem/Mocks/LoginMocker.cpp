/*
 * Picks a stored record by the response type the request expects and delivers it before
 * SendRequest returns; other requests are ignored.
 */
#include "app/ResponsingSystem/Mocks/LoginMocker.h"

#include "app/ResponsingSystem/Mocks/MockAnswer.h"

namespace app {

void LoginMocker::SendRequest(Request request) {
    if (Expects<common::LoginResponse>(request)) {
        AnswerWith(request, loginResponse);
    } else if (Expects<common::RefreshSessionResponse>(request)) {
        // Expects compares exact types, so the answer must be rebuilt as a RefreshSessionResponse.
        AnswerWith(request, common::RefreshSessionResponse(refreshSessionResponse.UserId(),
                                                           refreshSessionResponse.TokenData()));
    }
}

}  // namespace app
