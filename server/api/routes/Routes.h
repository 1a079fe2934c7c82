#pragma once
// The API's endpoints, one file per area, added to a router by Add*Routes.
// docs/server-api.md is the contract they implement.

#include "server/api/ApiRouter.h"
#include "server/auth/SessionService.h"
#include "server/core/Clock.h"
#include "server/core/Logger.h"
#include "server/core/Settings.h"
#include "server/games/GameService.h"
#include "server/rewards/RewardService.h"
#include "server/storage/WriteProbe.h"

namespace server {

struct ApiServices {
    SessionService& sessions;
    GameService& games;
    RewardService& rewards;
    const Settings& settings;
    Logger& log;
    WriteProbe& writes;
    const Clock& clock;
};

// /healthz, /readyz and /api/version.
void AddStatusRoutes(ApiRouter& router, const ApiServices& services);
// Login, refresh and logout.
void AddSessionRoutes(ApiRouter& router, const ApiServices& services);
// Playability, game start and result.
void AddGameRoutes(ApiRouter& router, const ApiServices& services);
// The reward list and the icon files.
void AddRewardRoutes(ApiRouter& router, const ApiServices& services);

// Every area.
void AddAllRoutes(ApiRouter& router, const ApiServices& services);

// The user of the request's bearer access token; ApiError 401 otherwise.
std::string Authorize(const HttpRequest& request, SessionService& sessions);

// A JSON answer.
HttpResponse Json(int status, std::string body);

}  // namespace server
