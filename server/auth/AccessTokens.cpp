/*
 * Issues and checks HMAC-SHA256 signed access tokens and derives successor refresh tokens from the
 * same key. Issue and Check both run header and claims through Sign, so the two must agree on
 * exactly which bytes are signed. Verify is Check without the expiry. No method changes the object
 * after construction.
 */
#include "server/auth/AccessTokens.h"

#include <sodium.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/core/Encoding.h"

namespace server {

namespace {
// Check compares this text as a whole and never reads an algorithm from the token, so a token
// naming another one is refused. Changing a byte here invalidates the tokens already issued.
const std::string HeaderPart = ToBase64Url(R"({"alg":"HS256","typ":"JWT"})");
}

AccessTokens::AccessTokens(std::string key_) : key(std::move(key_)) {
    if (key.size() < 32) throw std::invalid_argument("the signing key must have at least 32 bytes");
}

std::string AccessTokens::Sign(std::string_view signingInput) const {
    std::string mac(crypto_auth_hmacsha256_BYTES, '\0');
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(signingInput.data()),
                                  signingInput.size());
    crypto_auth_hmacsha256_final(&state, reinterpret_cast<unsigned char*>(mac.data()));
    return mac;
}

std::string AccessTokens::Issue(const std::string& userId, std::int64_t nowMs, std::int64_t lifetimeMs) const {
    // Milliseconds rather than the usual seconds: lifetimes may be fractional.
    nlohmann::json claims = {{"sub", userId}, {"iat", nowMs}, {"exp", nowMs + lifetimeMs}};
    std::string input = HeaderPart + "." + ToBase64Url(claims.dump());
    return input + "." + ToBase64Url(Sign(input));
}

std::optional<std::string> AccessTokens::Verify(std::string_view token, std::int64_t nowMs) const {
    auto checked = Check(token, nowMs);
    if (!checked) return std::nullopt;
    return std::move(checked->userId);
}

std::optional<VerifiedToken> AccessTokens::Check(std::string_view token, std::int64_t nowMs) const {
    auto lastDot = token.rfind('.');
    // The size test comes first, so the token has at least one character past the header for the
    // dot.
    if (lastDot == std::string_view::npos || token.size() <= HeaderPart.size() ||
        token.substr(0, HeaderPart.size() + 1) != HeaderPart + ".")
        return std::nullopt;
    std::string_view input = token.substr(0, lastDot);
    auto mac = FromBase64Url(token.substr(lastDot + 1));
    std::string expected = Sign(input);
    // sodium_memcmp reads expected.size() bytes from both sides, so the sizes must match first.
    // Its time does not depend on where the bytes differ.
    if (!mac || mac->size() != expected.size() ||
        sodium_memcmp(mac->data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    // With a single dot the input is the bare header, and substr would throw past its end; the min
    // yields empty claims instead.
    auto claimsText = FromBase64Url(input.substr(std::min(input.size(), HeaderPart.size() + 1)));
    if (!claimsText) return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value, which is_object() refuses.
    auto claims = nlohmann::json::parse(*claimsText, nullptr, false);
    if (!claims.is_object() || !claims.contains("sub") || !claims["sub"].is_string() || !claims.contains("exp") ||
        !claims["exp"].is_number_integer())
        return std::nullopt;
    const auto expiresAtMs = claims["exp"].get<std::int64_t>();
    // A token issued at 1000 for 500 ms passes at 1499 and is refused at 1500.
    if (expiresAtMs <= nowMs) return std::nullopt;
    return VerifiedToken{claims["sub"].get<std::string>(), expiresAtMs};
}

std::string AccessTokens::Successor(const std::string& refreshToken) const {
    // The prefix holds a colon, which no signed token input has, so a successor can never double
    // as a token's signature.
    return ToBase64Url(Sign("refresh-successor:" + refreshToken));
}

}  // namespace server
