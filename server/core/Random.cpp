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

std::string RandomBase64Url(std::size_t bytes) { return ToBase64Url(RandomBytes(bytes)); }

}  // namespace server
