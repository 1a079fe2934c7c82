/*
 * Registers the reward list, which requires a bearer token, and the icon files, which do not. Both
 * are marked Blocking, so they run on the worker pool.
 */
#include "server/api/WireJson.h"
#include "server/api/routes/Routes.h"
#include "server/rewards/RewardNaming.h"

namespace server {

void AddRewardRoutes(ApiRouter& router, const ApiServices& services) {
    router.Add("GET", "/api/rewards", ApiRouter::Cost::Blocking, [services](const HttpRequest& req) {
        return Json(200, WriteRewardsResponse(services.rewards.RewardsOf(Authorize(req, services.sessions))));
    });

    // Serves both to register the route and to cut the name from the path: /icons/cup.png asks
    // ReadIconFile for cup.png.
    constexpr std::string_view IconPrefix = "/icons/";
    router.AddPrefix("GET", std::string(IconPrefix), "/icons/<name>.png", ApiRouter::Cost::Blocking,
                     [services, IconPrefix](const HttpRequest& req) {
                         // The name is checked as sent: percent escapes and dots never reach the file system.
                         auto bytes = ReadIconFile(services.settings.dataDir,
                                                   std::string_view(req.path).substr(IconPrefix.size()));
                         // An empty result means 404 whatever its cause.
                         if (!bytes) return ApiRouter::Error(404, "not_found", "no such icon");
                         return HttpResponse{200, "image/png", std::move(*bytes), {}, {}};
                     });
}

}  // namespace server
