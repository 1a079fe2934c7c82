/*
 * Handles login, refresh and logout, and checks the bearer token for requests that need a user.
 * Each handler parses the body, calls SessionService and turns the outcome's status into an answer
 * or an ApiError. Successful logins and refreshes both leave through TokenAnswer, which keeps them
 * out of caches.
 */
#include <algorithm>
#include <cctype>

#include "server/api/ApiError.h"
#include "server/api/WireJson.h"
#include "server/api/routes/Routes.h"

namespace server {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The size test must come first: equal reads as many characters from text as prefix has. The
    // casts matter because tolower is undefined for negative char values.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Only so much of a login reaches the log: it is the client's text, of any
// length the body limit allows. The cut falls between characters.
constexpr std::size_t LoggedLoginBytes = 64;
std::string LoggedLogin(const std::string& login) {
    if (login.size() <= LoggedLoginBytes) return login;
    // login[cut] is the first byte dropped, and the size test above keeps it in range. While it is
    // a UTF-8 continuation byte the cut moves back: a two-byte character at 63 and 64 moves it to
    // 63, dropping the character whole.
    std::size_t cut = LoggedLoginBytes;
    while (cut > 0 && (static_cast<unsigned char>(login[cut]) & 0xC0) == 0x80) --cut;
    return login.substr(0, cut) + "…";
}

// Tokens must not linger in a shared or browser cache (RFC 6749 §5.1).
HttpResponse TokenAnswer(std::string body) {
    auto answer = Json(200, std::move(body));
    answer.headers.emplace_back("Cache-Control", "no-store");
    return answer;
}

}  // namespace

std::string Authorize(const HttpRequest& request, SessionService& sessions) {
    constexpr std::string_view Scheme = "Bearer ";
    // "Bearer " is 7 bytes, and a header of just that length holds no token, hence <=. The scheme
    // matches in any case, as HTTP asks.
    if (request.authorization.size() <= Scheme.size() || !StartsWithIgnoringCase(request.authorization, Scheme))
        throw ApiError(401, "invalid_token", "missing or malformed Authorization header");
    auto userId = sessions.Authenticate(std::string_view(request.authorization).substr(Scheme.size()));
    if (!userId) throw ApiError(401, "invalid_token", "the access token is invalid or expired");
    return *userId;
}

// Handlers capture services by value: the copy holds references to the same services, while the
// parameter itself may be a temporary that is gone when a request arrives.
void AddSessionRoutes(ApiRouter& router, const ApiServices& services) {
    router.Add("POST", "/api/login", ApiRouter::Cost::Hashing, [services](const HttpRequest& req) {
        auto payload = ParseLoginPayload(req.body);
        auto outcome = services.sessions.Login(payload.Login(), payload.Password(), req.remoteAddress);
        switch (outcome.status) {
        case LoginStatus::LoggedIn:
            services.log.Info("login", {{"user", outcome.userId}});
            return TokenAnswer(WriteLoginResponse(outcome.userId, outcome.tokens));
        case LoginStatus::RateLimited: {
            services.log.Warning("login_rate_limited",
                                 {{"login", LoggedLogin(payload.Login())}, {"address", req.remoteAddress}});
            // Returned rather than thrown, so that Retry-After can be attached.
            auto answer = ApiRouter::Error(429, "rate_limited", "too many login attempts; try again later");
            answer.headers.emplace_back("Retry-After", std::to_string(outcome.retryAfterSeconds));
            return answer;
        }
        // Leaves the switch for the refusal below, whose single message does not tell whether the
        // login or the password was wrong.
        case LoginStatus::InvalidCredentials: break;
        }
        services.log.Info("login_refused", {{"login", LoggedLogin(payload.Login())}, {"address", req.remoteAddress}});
        throw ApiError(401, "invalid_credentials", "wrong login or password");
    });

    router.Add("POST", "/api/session/refresh", ApiRouter::Cost::Blocking, [services](const HttpRequest& req) {
        auto outcome = services.sessions.Refresh(ParseRefreshSessionPayload(req.body).RefreshToken());
        switch (outcome.status) {
            case RefreshStatus::Refreshed:
                return TokenAnswer(WriteRefreshSessionResponse(outcome.userId, outcome.tokens));
            // Kept apart from Invalid, with a warning in the log and a code of its own, so that a
            // replayed token can be told from an expired one. The log gets the address, not the
            // token.
            case RefreshStatus::Reused:
                services.log.Warning("refresh_token_reused", {{"address", req.remoteAddress}});
                throw ApiError(401, "refresh_token_reused", "the refresh token was already used; log in again");
            case RefreshStatus::Invalid: break;
        }
        throw ApiError(401, "invalid_token", "the refresh token is unknown, expired or revoked");
    });

    router.Add("POST", "/api/session/logout", ApiRouter::Cost::Blocking, [services](const HttpRequest& req) {
        // A malformed body throws in the parser before Logout is called. Otherwise the answer is a
        // bare 204, with nothing about the token in it.
        services.sessions.Logout(ParseRefreshSessionPayload(req.body).RefreshToken());
        return HttpResponse{204, {}, {}, {}, {}};
    });
}

}  // namespace server
