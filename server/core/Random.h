#pragma once
// Unguessable identifiers and secrets from the operating system's CSPRNG.

#include <cstddef>
#include <string>

namespace server {

// `bytes` random bytes as lowercase hex.
std::string RandomHex(std::size_t bytes);

// `bytes` random bytes as unpadded base64url.
std::string RandomBase64Url(std::size_t bytes);

}  // namespace server
