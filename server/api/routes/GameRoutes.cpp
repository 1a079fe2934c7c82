/*
 * Registers the three game endpoints. Each handler authorizes first, then parses the body, then
 * asks the game service, so a caller without a valid token gets 401 whatever its body holds.
 * Refusals are thrown as ApiError and successes returned as JSON.
 */
#include "server/api/ApiError.h"
#include "server/api/WireJson.h"
#include "server/api/routes/Routes.h"

namespace server {

// The handlers copy services, a struct of references, so the copies reach the same objects, which
// must outlive the router.
void AddGameRoutes(ApiRouter& router, const ApiServices& services) {
    router.Add("POST", "/api/games/playability", ApiRouter::Cost::Quick, [services](const HttpRequest& req) {
        // Called for its check alone; the user id is not needed for the answer.
        Authorize(req, services.sessions);
        auto p = ParsePlayabilityPayload(req.body);
        return Json(200, WritePlayabilityResponse(services.games.CanPlay(p.GameType(), p.Latitude(), p.Longitude()),
                                                  p.GameType()));
    });

    router.Add("POST", "/api/games/start", ApiRouter::Cost::Blocking, [services](const HttpRequest& req) {
        auto userId = Authorize(req, services.sessions);
        auto p = ParseStartGamePayload(req.body);
        auto outcome = services.games.Start(userId, p.GameType(), p.Latitude(), p.Longitude());
        // Thrown before the log line, so a refused start is not logged as a started game.
        if (outcome.status == StartStatus::NotPlayableHere)
            throw ApiError(403, "not_playable_here", "this game cannot be played at this position");
        services.log.Info("game_started", {{"user", userId}, {"game", outcome.gameId}});
        return Json(200, WriteStartGameResponse(outcome.gameId, p.GameType()));
    });

    router.Add("POST", "/api/games/result", ApiRouter::Cost::Blocking, [services](const HttpRequest& req) {
        auto userId = Authorize(req, services.sessions);
        auto p = ParseGameResultPayload(req.body);
        // Stored and AlreadyStored get the same answer, so a client that lost the first reply can
        // send its result again and still see 200. Only the first is logged.
        switch (services.games.SubmitResult(userId, p.GameId(), p.PlayTime(), p.Score())) {
            case ResultStatus::Stored:
                services.log.Info("result_stored", {{"user", userId}, {"game", p.GameId()}, {"score", p.Score()}});
                return Json(200, "{}");
            case ResultStatus::AlreadyStored: return Json(200, "{}");
            case ResultStatus::UnknownGame: throw ApiError(404, "not_found", "no such game");
            case ResultStatus::WindowClosed:
                throw ApiError(403, "result_window_closed", "the time for this game's result has passed");
            case ResultStatus::OutOfRange:
                throw ApiError(400, "result_out_of_range", "play time or score is outside this game's bounds");
            // Leaves the switch for the 409 below, where a status without a case here would also
            // end up.
            case ResultStatus::Conflict: break;
        }
        throw ApiError(409, "result_conflict", "this game already has a different result");
    });
}

}  // namespace server
