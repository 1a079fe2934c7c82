/*
 * Encodes the text's bytes with qrcodegen, then paints the dark modules onto a square white
 * bitmap. Encoding comes first because the symbol's side decides how many pixels a module gets.
 * Text that is too long, or a picture too small for one pixel per module, logs a warning and gives
 * nullopt.
 */
#include "engine/qr/QrImage.h"

#include <qrcodegen.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int quietZone = 4;

}  // namespace

std::optional<QrImage> EncodeQrImage(std::string_view text, int size) {
    using qrcodegen::QrCode;
    using qrcodegen::QrSegment;
    std::optional<QrCode> code;
    try {
        // encodeText would pick numeric or alphanumeric modes and raise the
        // error correction when there is room; both are fixed here.
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        // The version grows from the smallest until the bytes fit; the -1 leaves the mask choice
        // to the library.
        code = QrCode::encodeSegments({QrSegment::makeBytes(bytes)}, QrCode::Ecc::LOW, QrCode::MIN_VERSION,
                                      QrCode::MAX_VERSION, -1, false);
    } catch (const qrcodegen::data_too_long&) {
        Log::Warning("A text of " + std::to_string(text.size()) + " bytes is too long for a QR code");
        return std::nullopt;
    }

    const int modules = code->getSize() + 2 * quietZone;
    const int scale = size / modules;
    if (scale < 1) {
        Log::Warning("A QR code of " + std::to_string(modules) + " modules does not fit in " + std::to_string(size) +
                     " pixels");
        return std::nullopt;
    }
    // The division's leftover pixels widen the margin: 21 modules in 256 pixels give scale 256 /
    // 29 = 8 and origin (256 - 168) / 2 = 44.
    const int origin = (size - code->getSize() * scale) / 2;

    // Every byte starts at 255, so dark modules only need R, G and B cleared and alpha stays
    // opaque.
    QrImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 255)};
    for (int y = 0; y < code->getSize(); ++y) {
        for (int x = 0; x < code->getSize(); ++x) {
            if (!code->getModule(x, y)) continue;
            for (int py = origin + y * scale; py < origin + (y + 1) * scale; ++py) {
                std::uint8_t* row = image.rgba.data() + (static_cast<std::size_t>(py) * size) * 4;
                for (int px = origin + x * scale; px < origin + (x + 1) * scale; ++px) {
                    row[px * 4 + 0] = 0;
                    row[px * 4 + 1] = 0;
                    row[px * 4 + 2] = 0;
                }
            }
        }
    }
    return image;
}

}  // namespace engine
