/*
 * Matches a request by the response type it expects, then by its payload type, and answers through
 * AnswerWith, so the caller's callback has run before SendRequest returns.
 */
#include "app/ResponsingSystem/Mocks/GamesMocker.h"

#include "app/ResponsingSystem/Mocks/MockAnswer.h"
#include "common/WireRecords.h"

namespace app {

void GamesMocker::SendRequest(Request request) {
    if (!request.ResponseType()) {
        engine::Log::Plain("Sending result");
        return;
    }
    if (Expects<common::PlayabilityResponse>(request)) {
        // The answer repeats the payload's game type; when Get yields null the request stays
        // unanswered.
        if (const auto* payload = request.Payload().Get<common::PlayabilityPayload>()) {
            AnswerWith(request, common::PlayabilityResponse(canPlay, payload->GameType()));
        }
    } else if (Expects<common::StartGameResponse>(request)) {
        if (const auto* payload = request.Payload().Get<common::StartGamePayload>()) {
            AnswerWith(request, common::StartGameResponse(payload->GameType()));
        }
    }
}

}  // namespace app
