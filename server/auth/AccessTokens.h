#pragma once
// Access tokens are compact JWS (HS256): base64url(header).base64url(claims).
// base64url(HMAC-SHA256). They are checked with the signing key alone, without
// a database read, so every server process holding the key accepts them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct VerifiedToken {
    std::string userId;
    std::int64_t expiresAtMs = 0;
};

class AccessTokens {
public:
    // `key` is the raw signing key (at least 32 bytes).
    explicit AccessTokens(std::string key);
    std::string Issue(const std::string& userId, std::int64_t nowMs, std::int64_t lifetimeMs) const;
    // The user id when the token is well formed, correctly signed and not expired.
    std::optional<std::string> Verify(std::string_view token, std::int64_t nowMs) const;
    // The same, with the token's expiry.
    std::optional<VerifiedToken> Check(std::string_view token, std::int64_t nowMs) const;
    // The refresh token that replaces `refreshToken`: a keyed hash of it, so
    // a refresh sent again after its answer was lost gets the same successor,
    // from every process holding the key, and nobody without the key and the
    // old token can tell what it is.
    std::string Successor(const std::string& refreshToken) const;

private:
    std::string Sign(std::string_view signingInput) const;
    std::string key;
};

}  // namespace server
