#pragma once
// Refresh tokens are stored only as hashes. Each login opens a family; every
// refresh spends one token of it and adds its successor. Spending is a single
// conditional update, so two server processes racing on one token cannot both
// win: the loser sees a spent token and treats it as reuse.

#include <string>

#include "server/storage/Database.h"

namespace server {

enum class RotateStatus { Rotated, Unknown, Expired, Revoked, Reused };

struct RotateOutcome {
    RotateStatus status = RotateStatus::Unknown;
    std::string userId;
};

class RefreshTokenRepository {
public:
    // Works inside the caller's transaction: the caller owns the unit of work.
    explicit RefreshTokenRepository(SqlSession& session_) : s(session_) {}
    void Insert(const std::string& tokenHash, const std::string& familyId, const std::string& userId,
                std::int64_t expiresAtMs);
    // Spends `oldHash` and stores `newHash` in its family. A spent token
    // presented again within `graceMs` of its spending, with `newHash` its
    // stored successor and that successor not spent yet, rotates again to the
    // same successor (its first answer may have been lost); any other spent
    // token revokes the whole family, successor included.
    RotateOutcome Rotate(const std::string& oldHash, const std::string& newHash, std::int64_t newExpiresAtMs,
                         std::int64_t nowMs, std::int64_t graceMs);
    // Revokes the family of `tokenHash`; an unknown token changes nothing.
    void RevokeFamilyOf(const std::string& tokenHash);
    // Revokes every family of the user; returns how many still held a live token.
    std::int64_t RevokeFamiliesOfUser(const std::string& userId, std::int64_t nowMs);

private:
    SqlSession& s;
};

}  // namespace server
