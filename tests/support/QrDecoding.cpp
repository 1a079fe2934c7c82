/*
 * Turns an RGBA picture into a one-byte-per-pixel grey frame, scans it with zbar for QR codes
 * alone and copies the outcome out before the zbar objects are destroyed.
 */
#include "tests/support/QrDecoding.h"

#include <zbar.h>

#include <vector>

using namespace zbar;  // the C API lives in this namespace when included from C++

namespace test_support {

DecodedQr DecodeQr(int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Pixel 2 reads rgba[8]; when the span is too short, the pixels past its end stay 0, which is
    // black.
    for (std::size_t i = 0; i < grey.size() && i * 4 < rgba.size(); ++i) grey[i] = rgba[i * 4];

    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // ZBAR_NONE addresses every symbology, so this has to come before QR is switched back on.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    zbar_image_t* frame = zbar_image_create();
    zbar_image_set_format(frame, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(frame, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // With no cleanup handler the frame only borrows `grey`, which must outlive it.
    zbar_image_set_data(frame, grey.data(), grey.size(), nullptr);

    DecodedQr decoded;
    decoded.symbols = zbar_scan_image(scanner, frame);
    if (const zbar_symbol_t* symbol = zbar_image_first_symbol(frame))
        decoded.text.assign(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    zbar_image_destroy(frame);
    zbar_image_scanner_destroy(scanner);
    return decoded;
}

}  // namespace test_support
