#pragma once
// A text as a QR code picture.
//
//   EncodeQrImage(text)   a 256 × 256 RGBA picture, or nothing when the text
//                         does not fit in a QR code (over 2953 bytes)
//
// Byte mode, error correction LOW (kept, not raised), a quiet zone of at least
// four modules. Modules are whole pixels, so the code is as large as fits and
// is centred; dark modules are opaque black, light ones opaque white.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Rows top to bottom, 4 bytes per pixel in R, G, B, A order.
struct QrImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

inline constexpr int qrImageSize = 256;

std::optional<QrImage> EncodeQrImage(std::string_view text, int size = qrImageSize);

}  // namespace engine
