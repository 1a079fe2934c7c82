/*
 * Keeps the life of refresh tokens in one table, where used_at marks a spent token and revoked a
 * dead one. Rotate tries to spend the token in a single UPDATE and reads the row afterwards only
 * to explain why nothing matched. Revoking acts on whole families or on all tokens of a user.
 */
#include "server/storage/RefreshTokenRepository.h"

namespace server {

void RefreshTokenRepository::Insert(const std::string& tokenHash, const std::string& familyId,
                                    const std::string& userId, std::int64_t expiresAtMs) {
    s.Execute("INSERT INTO refresh_tokens (token_hash, family_id, user_id, expires_at) VALUES (?, ?, ?, ?)",
              {tokenHash, familyId, userId, expiresAtMs});
}

RotateOutcome RefreshTokenRepository::Rotate(const std::string& oldHash, const std::string& newHash,
                                             std::int64_t newExpiresAtMs, std::int64_t nowMs, std::int64_t graceMs) {
    RotateOutcome outcome;
    auto spent = s.Query(
        "UPDATE refresh_tokens SET used_at = ? "
        "WHERE token_hash = ? AND used_at IS NULL AND revoked = 0 AND expires_at > ? "
        "RETURNING user_id, family_id",
        {nowMs, oldHash, nowMs});
    if (!spent.empty()) {
        outcome = {RotateStatus::Rotated, AsText(spent[0][0])};
        s.Execute("INSERT INTO refresh_tokens (token_hash, family_id, user_id, expires_at) VALUES (?, ?, ?, ?)",
                  {newHash, AsText(spent[0][1]), outcome.userId, newExpiresAtMs});
        return outcome;
    }
    // Reached only when the UPDATE matched no row. Revoked is tested before spent, so a replay in
    // an already dead family reports Revoked, not Reused.
    auto rows =
        s.Query("SELECT used_at, revoked, family_id, user_id FROM refresh_tokens WHERE token_hash = ?", {oldHash});
    if (rows.empty()) {
        outcome.status = RotateStatus::Unknown;
    } else if (AsInt(rows[0][1]) != 0) {
        outcome.status = RotateStatus::Revoked;
    } else if (!IsNull(rows[0][0]) && nowMs - AsInt(rows[0][0]) <= graceMs &&
               !s.Query("SELECT 1 FROM refresh_tokens WHERE token_hash = ? AND family_id = ? AND used_at IS NULL "
                        "AND revoked = 0",
                        {newHash, AsText(rows[0][2])})
                    .empty()) {
        // Writes nothing, so the stored successor keeps its first expiry and newExpiresAtMs is
        // ignored. With graceMs 500 and a token spent at 1000, a retry at 1500 gets here, one at
        // 1501 revokes the family.
        outcome = {RotateStatus::Rotated, AsText(rows[0][3])};
    } else if (!IsNull(rows[0][0])) {
        outcome.status = RotateStatus::Reused;
        // Lasts only if the caller's transaction commits, so throwing out of it on Reused would
        // undo the revocation.
        s.Execute("UPDATE refresh_tokens SET revoked = 1 WHERE family_id = ?", {AsText(rows[0][2])});
    } else {
        // Neither revoked nor spent, so the expiry stopped it; expires_at equal to nowMs already
        // counts as expired.
        outcome.status = RotateStatus::Expired;
    }
    return outcome;
}

void RefreshTokenRepository::RevokeFamilyOf(const std::string& tokenHash) {
    s.Execute(
        "UPDATE refresh_tokens SET revoked = 1 "
        "WHERE family_id IN (SELECT family_id FROM refresh_tokens WHERE token_hash = ?)",
        {tokenHash});
}

std::int64_t RefreshTokenRepository::RevokeFamiliesOfUser(const std::string& userId, std::int64_t nowMs) {
    // Counted before the UPDATE, which leaves no unrevoked row to count.
    const auto live = s.Query(
        "SELECT COUNT(DISTINCT family_id) FROM refresh_tokens "
        "WHERE user_id = ? AND used_at IS NULL AND revoked = 0 AND expires_at > ?",
        {userId, nowMs});
    s.Execute("UPDATE refresh_tokens SET revoked = 1 WHERE user_id = ?", {userId});
    return AsInt(live[0][0]);
}

}  // namespace server
