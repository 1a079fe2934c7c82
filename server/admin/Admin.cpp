/*
 * Carries out the admin commands on the database. Input is checked first and refused with an
 * AdminError; the work then runs in one transaction per call, through a repository built on that
 * transaction's session. Results leave the transaction through variables captured by reference.
 */
#include "server/admin/Admin.h"

#include <algorithm>
#include <cmath>

#include "server/auth/PasswordHasher.h"
#include "server/core/Clock.h"
#include "server/core/Encoding.h"
#include "server/rewards/RewardNaming.h"
#include "server/storage/GameRepository.h"
#include "server/storage/LocationRepository.h"
#include "server/storage/RefreshTokenRepository.h"
#include "server/storage/RewardRepository.h"
#include "server/storage/UserRepository.h"

namespace server {

namespace {

// Covers the controls below the space, DEL, and the range 0x80 to 0x9F. It takes decoded
// characters, because in UTF-8 bytes of that last range are also parts of ordinary letters.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string Admin::AddUser(const std::string& login, const std::string& password) {
    // Characters, not bytes: "Łucja" is five.
    const auto loginText = DecodeUtf8(login);
    if (!loginText) throw AdminError("a login is UTF-8 text");
    if (loginText->empty() || loginText->size() > 128) throw AdminError("a login has 1 to 128 characters");
    // A login is shown in lists and logs, where control characters would
    // forge or hide lines.
    if (std::any_of(loginText->begin(), loginText->end(), IsControl))
        throw AdminError("a login has no control characters");
    // A password need not be UTF-8: if it does not decode, its bytes are counted instead. Eight
    // two-byte letters count as 8, not 16.
    const auto passwordText = DecodeUtf8(password);
    if ((passwordText ? passwordText->size() : password.size()) < 8)
        throw AdminError("a password has at least 8 characters");
    try {
        // Hashing comes before the transaction, so the write transaction is not held open while
        // the hash is computed.
        const auto hash = PasswordHasher().Hash(password);
        std::string id;
        database.Transaction(TransactionMode::Write,
                             [&](SqlSession& s) { id = UserRepository(s).Create(login, hash, SystemClock().NowMs()); });
        return id;
    } catch (const DuplicateLogin&) {
        // A taken login is reported by Create() itself, within the transaction, so there is no gap
        // between a separate look-up and the insert.
        throw AdminError("the login " + login + " already exists");
    }
}

void CheckLocation(const LocationRecord& l) {
    // The isfinite test matters for NaN, which is neither below -90 nor above 90 and would pass
    // the range comparisons.
    if (!std::isfinite(l.latitude) || l.latitude < -90 || l.latitude > 90)
        throw AdminError("latitude must lie within -90..90");
    if (!std::isfinite(l.longitude) || l.longitude < -180 || l.longitude > 180)
        throw AdminError("longitude must lie within -180..180");
    if (!std::isfinite(l.radiusMetres) || l.radiusMetres <= 0 || l.radiusMetres > 20000000)
        throw AdminError("radius must be a positive number of metres");
    // Equal bounds are refused too, since such a window has no length. With only one bound set
    // there is nothing to compare.
    if (l.activeFromMs && l.activeUntilMs && *l.activeFromMs >= *l.activeUntilMs)
        throw AdminError("the active window ends before it begins");
}

std::vector<std::string> Admin::AddLocations(const std::vector<LocationRecord>& locations) {
    // Every record is checked before the transaction starts, so one bad location in a batch means
    // that none is stored.
    for (const auto& l : locations) CheckLocation(l);
    std::vector<std::string> ids;
    // One transaction for many keeps bulk imports fast on a durable store.
    database.Transaction(TransactionMode::Write, [&](SqlSession& s) { ids = LocationRepository(s).Add(locations); });
    return ids;
}

std::string Admin::AddRewardRule(const RewardRuleRecord& rule) {
    if (!IsValidRewardName(rule.name)) throw AdminError("the reward name is not allowed: " + rule.name);
    if (!IsValidIconFile(rule.icon)) throw AdminError("the icon file name is not allowed: " + rule.icon);
    std::string id;
    database.Transaction(TransactionMode::Write, [&](SqlSession& s) { id = RewardRepository(s).AddRule(rule); });
    return id;
}

std::vector<ResultListing> Admin::ListResults(const std::optional<std::string>& login) {
    std::vector<ResultListing> results;
    database.Transaction(TransactionMode::Read, [&](SqlSession& s) { results = GameRepository(s).ListResults(login); });
    return results;
}

std::int64_t Admin::RevokeSessions(const std::string& login) {
    std::int64_t revoked = 0;
    database.Transaction(TransactionMode::Write, [&](SqlSession& s) {
        const auto user = UserRepository(s).FindByLogin(login);
        // The look-up and the revocation share one transaction, so the id found is the one acted
        // on. The throw leaves the lambda before anything is revoked.
        if (!user) throw AdminError("no user has the login " + login);
        revoked = RefreshTokenRepository(s).RevokeFamiliesOfUser(user->id, SystemClock().NowMs());
    });
    return revoked;
}

}  // namespace server
