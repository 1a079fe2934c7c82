#pragma once
// Gives every whole chunk of a PNG file the checksum its bytes call for. A
// fuzzer cannot forge CRC-32s, so without this its mutations would stop at
// the decoder's checksum test and never reach the decoding behind it.
//
//   fuzz::MendPngChecksums(bytes);   // before handing bytes to the decoder

#include <array>
#include <cstddef>
#include <cstdint>

namespace fuzz {

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// BYTES is any contiguous container of bytes (a vector, a string).
template <typename Bytes>
void MendPngChecksums(Bytes& bytes) {
    constexpr std::size_t signature = 8, framing = 12;
    auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (std::size_t at = signature; bytes.size() >= at + framing;) {
        const std::size_t length = std::size_t{data[at]} << 24 | std::size_t{data[at + 1]} << 16 |
                                   std::size_t{data[at + 2]} << 8 | data[at + 3];
        if (bytes.size() - at - framing < length) return;
        const std::uint32_t crc = Crc32(data + at + 4, 4 + length);
        for (int i = 0; i < 4; ++i) data[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += framing + length;
    }
}

}  // namespace fuzz
