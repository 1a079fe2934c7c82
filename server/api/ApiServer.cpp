/*
 * Serves the API over cpp-httplib: each route checks the access token where one is needed, parses
 * the body, calls a service and maps the outcome's status to an HTTP answer. Handlers report
 * refusals by throwing ApiError, which the wrapper in Routes() turns into JSON; the error handler
 * does the same for answers httplib makes itself. Bind() must succeed before Run(), which blocks
 * until Stop(), and two atomic flags settle the race between those last two. The settings, logger
 * and services are held by reference and must outlive the server.
 */
#include "server/api/ApiServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <thread>

#include "server/api/ApiError.h"
#include "server/api/WireJson.h"
#include "server/rewards/RewardNaming.h"

namespace server {

namespace {

constexpr const char* JsonType = "application/json";
// Paths for which the error handler turns httplib's 404 into 405. A route added in Routes() but
// not here answers 404 to a wrong method, as /healthz and the icons do.
constexpr std::array<std::string_view, 8> ApiPaths = {
    "/api/version",          "/api/login",       "/api/session/refresh", "/api/session/logout",
    "/api/games/playability", "/api/games/start", "/api/games/result",    "/api/rewards",
};

// Used just for answers that arrive without a body; errors thrown as ApiError bring their own
// code. Statuses not listed fall into two groups, so 503 gives internal_error and 414 gives
// malformed_request.
std::string_view ErrorCodeOf(int status) {
    switch (status) {
        case 400: return "malformed_request";
        case 401: return "invalid_token";
        case 404: return "not_found";
        case 405: return "method_not_allowed";
        case 413: return "payload_too_large";
        case 429: return "rate_limited";
        default: return status >= 500 ? "internal_error" : "malformed_request";
    }
}

std::string_view MessageOf(int status) {
    switch (status) {
        case 404: return "no such resource";
        case 405: return "this resource does not take that method";
        case 413: return "the request body is too large";
        default: return status >= 500 ? "the server could not complete the request" : "the request is malformed";
    }
}

}  // namespace

ApiServer::ApiServer(ApiServices services_, const Settings& settings_, Logger& log_)
    : services(services_), settings(settings_), log(log_), http(std::make_unique<httplib::Server>()) {
    auto threads = static_cast<std::size_t>(settings.threads);
    // httplib calls this when it starts to listen and owns the pool it gets. A worker stays with
    // one connection while that is open, so the thread count limits the connections served at
    // once.
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http->set_tcp_nodelay(true);
    // Not httplib's default SO_REUSEPORT, which would let a second server
    // bind the same port and silently take half the traffic. The socket is
    // kept to widen its listen backlog after binding.
    http->set_socket_options([this](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listeningSocket = socket;
    });
    http->set_keep_alive_max_count(1000000);
    // An idle keep-alive connection holds a worker and delays shutdown by up
    // to this long, so it stays short; busy connections are unaffected.
    http->set_keep_alive_timeout(5);
    http->set_payload_max_length(static_cast<std::size_t>(settings.maxBodyBytes));
    // Seconds; a client that stalls in the middle of a message frees its worker after this.
    http->set_read_timeout(10);
    http->set_write_timeout(10);
    Routes();
}

ApiServer::~ApiServer() = default;

int ApiServer::Bind(const std::string& address, int port) {
    int bound = port == 0 ? http->bind_to_any_port(address) : (http->bind_to_port(address, port) ? port : -1);
    // httplib listens with a backlog of 5: a burst of new connections would
    // see dropped SYNs and a one-second retransmit. Listening again on a
    // listening socket only changes its backlog.
    if (bound > 0 && listeningSocket >= 0) ::listen(listeningSocket, SOMAXCONN);
    return bound;
}

bool ApiServer::Run() {
    // Set before stopRequested is read, while Stop() writes and reads the two flags in the
    // opposite order. So at least one side sees the other: either Run() returns without listening,
    // or Stop() waits for the loop and ends it. stopRequested is not reset, so a later Run()
    // returns true at once.
    runEntered = true;
    bool served = stopRequested || http->listen_after_bind();
    runEntered = false;
    return served;
}

void ApiServer::Stop() {
    stopRequested = true;
    // httplib ignores stop() until its loop has marked itself running; wait
    // out that short gap so a stop right after start is never lost.
    while (runEntered && !http->is_running()) std::this_thread::yield();
    http->stop();
}

void ApiServer::Json(httplib::Response& response, int status, std::string body) const {
    response.status = status;
    response.set_content(std::move(body), JsonType);
}

// Returns the user id of a valid `Bearer` token and throws 401 otherwise, so calling it is enough
// to require a login. For "Bearer abc" the scheme with its space takes 7 characters and "abc" is
// looked up.
std::string ApiServer::Authorize(const httplib::Request& request) const {
    const auto& header = request.get_header_value("Authorization");
    constexpr std::string_view Scheme = "Bearer ";
    // The length test comes first: it refuses an empty token and keeps the comparison inside the
    // header. The casts matter because tolower is undefined for negative char values.
    if (header.size() <= Scheme.size() ||
        !std::equal(Scheme.begin(), Scheme.end(), header.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                std::tolower(static_cast<unsigned char>(b)); }))
        throw ApiError(401, "invalid_token", "missing or malformed Authorization header");
    auto userId = services.sessions.Authenticate(header.substr(Scheme.size()));
    if (!userId) throw ApiError(401, "invalid_token", "the access token is invalid or expired");
    return *userId;
}

void ApiServer::Routes() {
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Every handler's failures become JSON error bodies here, so no handler
    // can leak an exception's text or leave a half-written answer.
    auto guarded = [this](Handler handler) {
        // Copies the handler, because the parameter is gone by the time a request comes in.
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            try {
                handler(req, res);
            } catch (const ApiError& e) {
                // Json replaces status and body, but headers the handler set before throwing stay,
                // which the login route relies on for Retry-After.
                Json(res, e.status, WriteError(e.code, e.what()));
            } catch (const std::exception& e) {
                log.Error("request_failed", {{"path", req.path}, {"reason", e.what()}});
                Json(res, 500, WriteError("internal_error", "the server could not complete the request"));
            }
        };
    };

    http->Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
        Json(res, 200, R"({"status":"ok"})");
    });

    http->Get("/api/version", guarded([this](const httplib::Request&, httplib::Response& res) {
        Json(res, 200, WriteVersionResponse(settings.requiredVersion));
    }));

    // httplib tries routes in order with a regex each; the hottest goes first.
    http->Post("/api/games/playability", guarded([this](const httplib::Request& req, httplib::Response& res) {
        // The user id is dropped: a login is required, but the answer does not depend on who asks.
        // Checking before parsing means a bad token gives 401 even with a malformed body.
        Authorize(req);
        auto p = ParsePositionPayload(req.body);
        Json(res, 200, WritePlayabilityResponse(services.games.CanPlay(p.gameType, p.latitude, p.longitude),
                                                p.gameType));
    }));

    http->Post("/api/login", guarded([this](const httplib::Request& req, httplib::Response& res) {
        auto payload = ParseLoginPayload(req.body);
        auto outcome = services.sessions.Login(payload.login, payload.password, req.remote_addr);
        switch (outcome.status) {
            case LoginStatus::LoggedIn:
                log.Info("login", {{"user", outcome.userId}});
                Json(res, 200, WriteLoginResponse(outcome.userId, outcome.tokens));
                return;
            case LoginStatus::RateLimited:
                log.Warning("login_rate_limited", {{"login", payload.login}, {"address", req.remote_addr}});
                res.set_header("Retry-After", std::to_string(outcome.retryAfterSeconds));
                throw ApiError(429, "rate_limited", "too many login attempts; try again later");
            case LoginStatus::InvalidCredentials:
                log.Info("login_refused", {{"login", payload.login}, {"address", req.remote_addr}});
                throw ApiError(401, "invalid_credentials", "wrong login or password");
        }
    }));

    http->Post("/api/session/refresh", guarded([this](const httplib::Request& req, httplib::Response& res) {
        auto payload = ParseRefreshSessionPayload(req.body);
        auto outcome = services.sessions.Refresh(payload.refreshToken);
        switch (outcome.status) {
            case RefreshStatus::Refreshed:
                Json(res, 200, WriteRefreshSessionResponse(outcome.userId, outcome.tokens));
                return;
            // Kept apart from Invalid by its code and a warning in the log, though both are 401.
            case RefreshStatus::Reused:
                log.Warning("refresh_token_reused", {{"address", req.remote_addr}});
                throw ApiError(401, "refresh_token_reused", "the refresh token was already used; log in again");
            case RefreshStatus::Invalid:
                throw ApiError(401, "invalid_token", "the refresh token is unknown, expired or revoked");
        }
    }));

    http->Post("/api/session/logout", guarded([this](const httplib::Request& req, httplib::Response& res) {
        // The refresh token in the body names the session, so no access token is needed. Whatever
        // Logout finds, a body that parses gets 204 unless it throws.
        services.sessions.Logout(ParseRefreshSessionPayload(req.body).refreshToken);
        res.status = 204;
    }));

    http->Post("/api/games/start", guarded([this](const httplib::Request& req, httplib::Response& res) {
        auto userId = Authorize(req);
        auto p = ParsePositionPayload(req.body);
        auto outcome = services.games.Start(userId, p.gameType, p.latitude, p.longitude);
        if (outcome.status == StartStatus::NotPlayableHere)
            throw ApiError(403, "not_playable_here", "this game cannot be played at this position");
        log.Info("game_started", {{"user", userId}, {"game", outcome.gameId}});
        Json(res, 200, WriteStartGameResponse(outcome.gameId, p.gameType));
    }));

    http->Post("/api/games/result", guarded([this](const httplib::Request& req, httplib::Response& res) {
        auto userId = Authorize(req);
        auto p = ParseGameResultPayload(req.body);
        // A repeat of a stored result gets the same answer as the first, so a client can send it
        // again after losing the reply; only the first is logged. A different result for the same
        // game is a Conflict.
        switch (services.games.SubmitResult(userId, p.gameId, p.playTime, p.score)) {
            case ResultStatus::Stored:
                log.Info("result_stored", {{"user", userId}, {"game", p.gameId}, {"score", p.score}});
                [[fallthrough]];
            case ResultStatus::AlreadyStored: Json(res, 200, "{}"); return;
            case ResultStatus::UnknownGame: throw ApiError(404, "not_found", "no such game");
            case ResultStatus::WindowClosed:
                throw ApiError(403, "result_window_closed", "the time for this game's result has passed");
            case ResultStatus::OutOfRange:
                throw ApiError(400, "result_out_of_range", "play time or score is outside this game's bounds");
            case ResultStatus::Conflict:
                throw ApiError(409, "result_conflict", "this game already has a different result");
        }
    }));

    http->Get("/api/rewards", guarded([this](const httplib::Request& req, httplib::Response& res) {
        Json(res, 200, WriteRewardsResponse(services.rewards.RewardsOf(Authorize(req))));
    }));

    // Matches one path segment without a slash; there is no Authorize here, so icons load without
    // a token.
    http->Get(R"(/icons/([^/]+))", guarded([this](const httplib::Request& req, httplib::Response& res) {
        auto bytes = ReadIconFile(settings.dataDir, req.matches[1].str());
        if (!bytes) throw ApiError(404, "not_found", "no such icon");
        res.set_content(std::move(*bytes), "image/png");
    }));

    // Answers httplib produced itself (no route, body too large, unreadable
    // request) get the same JSON error form as ours; ours already have a body.
    http->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req,
                                                                     httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        if (res.status == 404) {
            // GET /api/login finds no route and arrives as 404, but the path is known, so it
            // becomes 405 before the code and message are chosen.
            for (auto path : ApiPaths)
                if (req.path == path) res.status = 405;
        }
        res.set_content(WriteError(ErrorCodeOf(res.status), MessageOf(res.status)), JsonType);
        return httplib::Server::HandlerResponse::Handled;
    }));
    // Catches what passes the wrapper, such as a thrown value that is not a std::exception. Only
    // the path is logged, as the exception arrives as a bare pointer without its text.
    http->set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        log.Error("request_failed", {{"path", req.path}});
        res.status = 500;
        res.set_content(WriteError("internal_error", "the server could not complete the request"), JsonType);
    });
}

}  // namespace server
