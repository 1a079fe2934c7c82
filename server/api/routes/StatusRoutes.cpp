/*
 * Answers the liveness, readiness and version requests, and gathers the route groups behind
 * AddAllRoutes. Each handler is a lambda that the router holds; what it needs from ApiServices is
 * captured at registration and used per request.
 */
#include "server/api/WireJson.h"
#include "server/api/routes/Routes.h"

namespace server {

HttpResponse Json(int status, std::string body) { return {status, "application/json", std::move(body), {}, {}}; }

void AddStatusRoutes(ApiRouter& router, const ApiServices& services) {
    router.Add("GET", "/healthz", ApiRouter::Cost::Quick,
               [](const HttpRequest&) { return Json(200, R"({"status":"ok"})"); });
    // Liveness above, readiness here: whether a write would be stored now.
    router.Add("GET", "/readyz", ApiRouter::Cost::Blocking, [services](const HttpRequest&) {
        if (services.writes.Writable(services.clock.NowMs())) return Json(200, R"({"status":"ready"})");
        auto answer = ApiRouter::Error(503, "not_ready", "the store does not take writes now");
        // Five seconds, in the standard HTTP header that tells clients when to try again.
        answer.headers.emplace_back("Retry-After", "5");
        return answer;
    });
    // Captures a reference to the settings, not a copy, so they must outlive this handler.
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
