/*
 * Converts raw bytes to and from hex and unpadded base64url through libsodium, and hashes them
 * with SHA-256. The encoders size their buffer for the terminator libsodium writes and then cut it
 * off. The decoders succeed only when libsodium has consumed the whole text, and give nullopt
 * otherwise. DecodeUtf8 needs no library: it checks and assembles one sequence at a time.
 */
#include "server/core/Encoding.h"

#include <sodium.h>

#include <vector>

namespace server {

namespace {
const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
}  // namespace

std::string ToHex(std::string_view bytes) {
    // Two digits per byte plus the terminator: 3 bytes need 7 characters, of which pop_back leaves
    // 6.
    std::string out(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), Bytes(bytes), bytes.size());
    out.pop_back();
    return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
    std::string out(hex.size() / 2, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    if (hex.size() % 2 != 0 ||
        sodium_hex2bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), hex.data(), hex.size(), nullptr,
                       &length, &end) != 0 ||
        end != hex.data() + hex.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

std::string ToBase64Url(std::string_view bytes) {
    constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(out.data(), out.size(), Bytes(bytes), bytes.size(), variant);
    out.resize(out.size() - 1);
    return out;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    // Four characters carry three bytes; the extra 3 covers what the division rounds away.
    std::string out(text.size() * 3 / 4 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                          &length, &end, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

std::string Sha256Hex(std::string_view bytes) {
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()), Bytes(bytes), bytes.size());
    return ToHex(digest);
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // Refuses a sequence cut short by the end of the text, so the loop below stays inside it.
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
        // The mask keeps the lead's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F, so
        // the point starts as 2, becomes 0x82 and ends as 0x20AC.
        char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by extra, the lowest point that needs that length: C0 80 decodes to 0, below
        // 0x80, and is refused.
        static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < Smallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

}  // namespace server
