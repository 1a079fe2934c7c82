/*
 * Draws random bytes from libsodium and returns them as a number, hex or base64url, the text being
 * longer than the byte count asked for.
 */
#include "server/core/Random.h"

#include <sodium.h>

#include "server/core/Encoding.h"

namespace server {

namespace {
std::string RandomBytes(std::size_t n) {
    std::string bytes(n, '\0');
    randombytes_buf(bytes.data(), n);
    return bytes;
}
}  // namespace

std::uint64_t RandomUint64() {
    std::uint64_t value = 0;
    randombytes_buf(&value, sizeof value);
    return value;
}

std::string RandomHex(std::size_t bytes) { return ToHex(RandomBytes(bytes)); }

std::string TimeOrderedHex(std::int64_t nowMs, std::size_t randomBytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(12, '0');
    auto time = static_cast<std::uint64_t>(nowMs);
    // Fills from the last digit back and keeps leading zeros, so text order follows time order:
    // 0x1a5 becomes 0000000001a5.
    for (std::size_t i = 12; i-- > 0; time >>= 4) text[i] = Digits[time & 0xf];
    return text + RandomHex(randomBytes);
}

std::string RandomBase64Url(std::size_t bytes) { return ToBase64Url(RandomBytes(bytes)); }

}  // namespace server
