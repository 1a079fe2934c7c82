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

// An identifier that sorts by the millisecond it was made in: 12 hex digits
// of `nowMs`, then `randomBytes` random bytes in hex. Rows keyed by it are
// added at the end of their index instead of all over it, so a busy table
// rewrites a few pages per commit rather than one per row.
std::string TimeOrderedHex(std::int64_t nowMs, std::size_t randomBytes);

// `bytes` random bytes as unpadded base64url.
std::string RandomBase64Url(std::size_t bytes);

}  // namespace server
