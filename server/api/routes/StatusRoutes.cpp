/*
 * Holds the JSON answer helper that handlers share, the health and version endpoints, and the
 * function that registers every area on one router.
 */
#include "server/api/WireJson.h"
#include "server/api/routes/Routes.h"

namespace server {

HttpResponse Json(int status, std::string body) { return {status, "application/json", std::move(body), {}, {}}; }

void AddStatusRoutes(ApiRouter& router, const ApiServices& services) {
    router.Add("GET", "/healthz", ApiRouter::Cost::Quick,
               [](const HttpRequest&) { return Json(200, R"({"status":"ok"})"); });
    // Binds to the Settings object itself, not to the services parameter, so it stays valid after
    // this call returns.
    router.Add("GET", "/api/version", ApiRouter::Cost::Quick, [&settings = services.settings](const HttpRequest&) {
        return Json(200, WriteVersionResponse(settings.requiredVersion));
    });
}

void AddAllRoutes(ApiRouter& router, const ApiServices& services) {
    AddStatusRoutes(router, services);
    AddSessionRoutes(router, services);
    AddGameRoutes(router, services);
    AddRewardRoutes(router, services);
}

}  // namespace server
