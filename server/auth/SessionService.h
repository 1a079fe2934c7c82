/*
 * Declares the service that turns a login or refresh token into a SessionTokens pair and an access
 * token into a user id. Refusals come back as a status in the outcome structs, whose defaults mean
 * refused, so an outcome left empty never reads as success.
 */
#pragma once
// Logins, token refreshes and the check of access tokens.

#include <optional>
#include <string>

#include "server/auth/AccessTokens.h"
#include "server/auth/LoginGuard.h"
#include "server/auth/PasswordHasher.h"
#include "server/auth/VerifiedTokens.h"
#include "server/core/Clock.h"
#include "server/core/Settings.h"
#include "server/storage/Database.h"

namespace server {

struct SessionTokens {
    std::string accessToken;
    std::string refreshToken;
    double accessTokenExpiresIn = 0;   // seconds
    double refreshTokenExpiresIn = 0;  // seconds
};

enum class LoginStatus { LoggedIn, InvalidCredentials, RateLimited };
struct LoginOutcome {
    LoginStatus status = LoginStatus::InvalidCredentials;
    std::string userId;
    SessionTokens tokens;
    // Set only with RateLimited, and then at least 1.
    std::int64_t retryAfterSeconds = 0;
};

enum class RefreshStatus { Refreshed, Invalid, Reused };
struct RefreshOutcome {
    RefreshStatus status = RefreshStatus::Invalid;
    std::string userId;
    // Filled only when the status is Refreshed; otherwise both tokens are empty.
    SessionTokens tokens;
};

class SessionService {
public:
    SessionService(Database& database, const PasswordHasher& hasher, const AccessTokens& accessTokens,
                   const Settings& settings, const Clock& clock);
    LoginOutcome Login(const std::string& login, const std::string& password, const std::string& clientAddress);
    RefreshOutcome Refresh(const std::string& refreshToken);
    void Logout(const std::string& refreshToken);
    // The user id behind a valid, unexpired access token. A token seen
    // before is found without checking its signature again.
    std::optional<std::string> Authenticate(std::string_view accessToken);

private:
    SessionTokens NewTokens(const std::string& userId, std::string refreshToken) const;
    std::int64_t AccessLifetimeMs() const;
    std::int64_t RefreshLifetimeMs() const;

    // The five references are not owned: the objects behind them must outlive the service.
    Database& database;
    const PasswordHasher& hasher;
    const AccessTokens& accessTokens;
    const Settings& settings;
    const Clock& clock;
    // Guard and verified are the service's own state, kept between requests, so one service must
    // serve them all for limits in memory to add up.
    LoginGuard guard;
    VerifiedTokens verified;
};

}  // namespace server
