/*
 * Runs logins, refreshes and logouts against the database, and checks access tokens without it.
 * Login passes the guard, then the password check, and only then stores a refresh token and issues
 * an access token. Refresh trades one refresh token for its successor. The refresh tokens go to
 * the repository as SHA-256 hashes, so the plain text exists only in the answer to the client.
 */
#include "server/auth/SessionService.h"

#include <algorithm>

#include "server/core/Encoding.h"
#include "server/core/Random.h"
#include "server/storage/RefreshTokenRepository.h"
#include "server/storage/UserRepository.h"

namespace server {

namespace {
constexpr std::size_t RefreshTokenBytes = 32;
}  // namespace

// Only PostgreSQL is handed to the guard as a shared database; with another dialect the attempt
// windows stay in memory.
SessionService::SessionService(Database& database_, const PasswordHasher& hasher_, const AccessTokens& accessTokens_,
                               const Settings& settings_, const Clock& clock_)
    : database(database_),
      hasher(hasher_),
      accessTokens(accessTokens_),
      settings(settings_),
      clock(clock_),
      guard(settings_, database_.Kind() == Dialect::Postgres ? &database_ : nullptr) {}

std::int64_t SessionService::AccessLifetimeMs() const { return MsOf(settings.accessTokenSeconds); }
std::int64_t SessionService::RefreshLifetimeMs() const { return MsOf(settings.refreshTokenSeconds); }

SessionTokens SessionService::NewTokens(const std::string& userId, std::string refreshToken) const {
    return {accessTokens.Issue(userId, clock.NowMs(), AccessLifetimeMs()), std::move(refreshToken),
            settings.accessTokenSeconds, settings.refreshTokenSeconds};
}

LoginOutcome SessionService::Login(const std::string& login, const std::string& password,
                                   const std::string& clientAddress) {
    // This one reading dates the ticket and the refresh token's expiry. NewTokens reads the clock
    // again, so the access token's lifetime starts after the slow hash.
    auto now = clock.NowMs();
    auto ticket = guard.Admit(login, clientAddress, now);
    if (ticket.waitMs > 0) {
        LoginOutcome limited;
        limited.status = LoginStatus::RateLimited;
        // Rounded up, so a client never returns too early: 1 ms gives 1 second, 1000 gives 1 and
        // 1001 gives 2.
        limited.retryAfterSeconds = (ticket.waitMs + 999) / 1000;
        return limited;
    }
    // The password hash runs between two short transactions, never inside one.
    std::optional<UserRecord> user;
    database.Transaction(TransactionMode::Read, [&](SqlSession& s) { user = UserRepository(s).FindByLogin(login); });
    bool valid = false;
    if (user) {
        valid = hasher.Verify(user->passwordHash, password);
    } else {
        hasher.VerifyDummy(password);
    }
    // The default outcome is InvalidCredentials, the same for an unknown login and a wrong
    // password. Past this line user is set, since valid becomes true only in its branch.
    if (!valid) return {};
    guard.Succeeded(ticket, login, clientAddress);
    std::string refreshToken = RandomBase64Url(RefreshTokenBytes);
    database.Transaction(TransactionMode::Write, [&](SqlSession& s) {
        RefreshTokenRepository(s).Insert(Sha256Hex(refreshToken), RandomHex(16), user->id, now + RefreshLifetimeMs());
    });
    return {LoginStatus::LoggedIn, user->id, NewTokens(user->id, std::move(refreshToken)), 0};
}

RefreshOutcome SessionService::Refresh(const std::string& refreshToken) {
    // Derived rather than random, so repeating the request offers the same successor to Rotate.
    std::string next = accessTokens.Successor(refreshToken);
    auto now = clock.NowMs();
    RotateOutcome rotated;
    database.Transaction(TransactionMode::Write, [&](SqlSession& s) {
        rotated = RefreshTokenRepository(s).Rotate(Sha256Hex(refreshToken), Sha256Hex(next), now + RefreshLifetimeMs(),
                                                   now, MsOf(settings.refreshGraceSeconds));
    });
    // Tokens go out only for Rotated. Reused carries no user id, and any remaining status becomes
    // Invalid.
    switch (rotated.status) {
        case RotateStatus::Rotated:
            return {RefreshStatus::Refreshed, rotated.userId, NewTokens(rotated.userId, std::move(next))};
        case RotateStatus::Reused: return {RefreshStatus::Reused, {}, {}};
        default: return {};
    }
}

// Touches refresh tokens only. Access tokens are checked by signature and expiry, so one already
// issued lasts until it expires.
void SessionService::Logout(const std::string& refreshToken) {
    database.Transaction(TransactionMode::Write,
                         [&](SqlSession& s) { RefreshTokenRepository(s).RevokeFamilyOf(Sha256Hex(refreshToken)); });
}

std::optional<std::string> SessionService::Authenticate(std::string_view accessToken) {
    const auto now = clock.NowMs();
    if (auto userId = verified.Find(accessToken, now)) return userId;
    auto checked = accessTokens.Check(accessToken, now);
    if (!checked) return std::nullopt;
    // Reached only after Check has passed, so no unverified token is remembered; the expiry goes
    // along because Find is asked with the current time.
    verified.Remember(accessToken, checked->userId, checked->expiresAtMs);
    return std::move(checked->userId);
}

}  // namespace server
