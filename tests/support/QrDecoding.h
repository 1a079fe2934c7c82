#pragma once
// Reads a QR code picture back with zbar, as a phone's scanner would.
//
//   DecodeQr(width, height, rgba)   the symbols found and the first one's text

#include <cstdint>
#include <span>
#include <string>

namespace test_support {

struct DecodedQr {
    std::string text;
    int symbols = 0;
};

// `rgba` holds width × height pixels, 4 bytes each, rows top to bottom; only
// the red channel is read, as the pictures are black on white.
DecodedQr DecodeQr(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace test_support
