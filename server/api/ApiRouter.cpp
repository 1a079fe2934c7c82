#include "server/api/ApiRouter.h"

#include <algorithm>
#include <cctype>

#include "server/api/ApiError.h"
#include "server/api/WireJson.h"
#include "server/rewards/RewardNaming.h"

namespace server {

namespace {

constexpr const char* JsonType = "application/json";
constexpr std::string_view IconPrefix = "/icons/";

HttpResponse Json(int status, std::string body) { return {status, JsonType, std::move(body), {}}; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

HttpResponse ApiRouter::Error(int status, std::string_view code, std::string_view message) {
    return Json(status, WriteError(code, message));
}

ApiRouter::ApiRouter(ApiServices services_, const Settings& settings_, Logger& log_)
    : services(services_), settings(settings_), log(log_) {
    Add("GET", "/healthz", Cost::Quick, [](const HttpRequest&) { return Json(200, R"({"status":"ok"})"); });

    Add("GET", "/api/version", Cost::Quick,
        [this](const HttpRequest&) { return Json(200, WriteVersionResponse(settings.requiredVersion)); });

    Add("POST", "/api/login", Cost::Blocking, [this](const HttpRequest& req) {
        auto payload = ParseLoginPayload(req.body);
        auto outcome = services.sessions.Login(payload.Login(), payload.Password(), req.remoteAddress);
        switch (outcome.status) {
            case LoginStatus::LoggedIn:
                log.Info("login", {{"user", outcome.userId}});
                return Json(200, WriteLoginResponse(outcome.userId, outcome.tokens));
            case LoginStatus::RateLimited: {
                log.Warning("login_rate_limited", {{"login", payload.Login()}, {"address", req.remoteAddress}});
                auto answer = Error(429, "rate_limited", "too many login attempts; try again later");
                answer.headers.emplace_back("Retry-After", std::to_string(outcome.retryAfterSeconds));
                return answer;
            }
            case LoginStatus::InvalidCredentials: break;
        }
        log.Info("login_refused", {{"login", payload.Login()}, {"address", req.remoteAddress}});
        throw ApiError(401, "invalid_credentials", "wrong login or password");
    });

    Add("POST", "/api/session/refresh", Cost::Blocking, [this](const HttpRequest& req) {
        auto outcome = services.sessions.Refresh(ParseRefreshSessionPayload(req.body).RefreshToken());
        switch (outcome.status) {
            case RefreshStatus::Refreshed:
                return Json(200, WriteRefreshSessionResponse(outcome.userId, outcome.tokens));
            case RefreshStatus::Reused:
                log.Warning("refresh_token_reused", {{"address", req.remoteAddress}});
                throw ApiError(401, "refresh_token_reused", "the refresh token was already used; log in again");
            case RefreshStatus::Invalid: break;
        }
        throw ApiError(401, "invalid_token", "the refresh token is unknown, expired or revoked");
    });

    Add("POST", "/api/session/logout", Cost::Blocking, [this](const HttpRequest& req) {
        services.sessions.Logout(ParseRefreshSessionPayload(req.body).RefreshToken());
        return HttpResponse{204, {}, {}, {}};
    });

    Add("POST", "/api/games/playability", Cost::Quick, [this](const HttpRequest& req) {
        Authorize(req);
        auto p = ParsePlayabilityPayload(req.body);
        return Json(200, WritePlayabilityResponse(services.games.CanPlay(p.GameType(), p.Latitude(), p.Longitude()),
                                                  p.GameType()));
    });

    Add("POST", "/api/games/start", Cost::Blocking, [this](const HttpRequest& req) {
        auto userId = Authorize(req);
        auto p = ParseStartGamePayload(req.body);
        auto outcome = services.games.Start(userId, p.GameType(), p.Latitude(), p.Longitude());
        if (outcome.status == StartStatus::NotPlayableHere)
            throw ApiError(403, "not_playable_here", "this game cannot be played at this position");
        log.Info("game_started", {{"user", userId}, {"game", outcome.gameId}});
        return Json(200, WriteStartGameResponse(outcome.gameId, p.GameType()));
    });

    Add("POST", "/api/games/result", Cost::Blocking, [this](const HttpRequest& req) {
        auto userId = Authorize(req);
        auto p = ParseGameResultPayload(req.body);
        switch (services.games.SubmitResult(userId, p.GameId(), p.PlayTime(), p.Score())) {
            case ResultStatus::Stored:
                log.Info("result_stored", {{"user", userId}, {"game", p.GameId()}, {"score", p.Score()}});
                return Json(200, "{}");
            case ResultStatus::AlreadyStored: return Json(200, "{}");
            case ResultStatus::UnknownGame: throw ApiError(404, "not_found", "no such game");
            case ResultStatus::WindowClosed:
                throw ApiError(403, "result_window_closed", "the time for this game's result has passed");
            case ResultStatus::OutOfRange:
                throw ApiError(400, "result_out_of_range", "play time or score is outside this game's bounds");
            case ResultStatus::Conflict: break;
        }
        throw ApiError(409, "result_conflict", "this game already has a different result");
    });

    Add("GET", "/api/rewards", Cost::Blocking, [this](const HttpRequest& req) {
        return Json(200, WriteRewardsResponse(services.rewards.RewardsOf(Authorize(req))));
    });
}

void ApiRouter::Add(const std::string& method, const std::string& path, Cost cost, Handler handler) {
    routes.emplace(path, Route{method, cost, std::move(handler)});
}

bool ApiRouter::IsQuick(const HttpRequest& request) const {
    // Unknown paths and refusals are quick too; icons read a file and are not.
    if (request.path.starts_with(IconPrefix)) return false;
    auto route = routes.find(request.path);
    return route == routes.end() || route->second.cost == Cost::Quick;
}

std::string ApiRouter::Authorize(const HttpRequest& request) const {
    constexpr std::string_view Scheme = "Bearer ";
    if (request.authorization.size() <= Scheme.size() || !StartsWithIgnoringCase(request.authorization, Scheme))
        throw ApiError(401, "invalid_token", "missing or malformed Authorization header");
    auto userId = services.sessions.Authenticate(request.authorization.substr(Scheme.size()));
    if (!userId) throw ApiError(401, "invalid_token", "the access token is invalid or expired");
    return *userId;
}

HttpResponse ApiRouter::Dispatch(const HttpRequest& request) const {
    if (request.path.starts_with(IconPrefix)) {
        if (request.method != "GET") return Error(405, "method_not_allowed", "this resource does not take that method");
        // The name is checked as sent: percent escapes and dots never reach the file system.
        auto bytes = ReadIconFile(settings.dataDir, std::string_view(request.path).substr(IconPrefix.size()));
        if (!bytes) return Error(404, "not_found", "no such icon");
        return {200, "image/png", std::move(*bytes), {}};
    }
    auto route = routes.find(request.path);
    if (route == routes.end()) return Error(404, "not_found", "no such resource");
    if (request.method != route->second.method) return Error(405, "method_not_allowed", "this resource does not take that method");
    return route->second.handler(request);
}

HttpResponse ApiRouter::Handle(const HttpRequest& request) const {
    try {
        return Dispatch(request);
    } catch (const ApiError& e) {
        return Error(e.status, e.code, e.what());
    } catch (const std::exception& e) {
        log.Error("request_failed", {{"path", request.path}, {"reason", e.what()}});
        return Error(500, "internal_error", "the server could not complete the request");
    }
}

}  // namespace server
