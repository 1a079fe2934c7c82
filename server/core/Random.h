#pragma once
// Unguessable identifiers and secrets from the operating system's CSPRNG.

#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

// A random number from the same source.
std::uint64_t RandomUint64();

// `bytes` random bytes as lowercase hex.
std::string RandomHex(std::size_t bytes);

// `bytes` random bytes as unpadded base64url.
std::string RandomBase64Url(std::size_t bytes);

}  // namespace server
