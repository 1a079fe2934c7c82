#include "engine/qr/QrImage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "fixtures/QrDecoding.h"

namespace engine {
namespace {

fixtures::DecodedQr Decode(const QrImage& image) { return fixtures::DecodeQr(image.width, image.height, image.rgba); }

TEST(QrImageTest, DecodesBackToItsText) {
    for (const std::string& text : {std::string("a3f0c1d2-7e4b-4c1a-9f10-2b6c8d9e0f11"), std::string("12345"),
                                   std::string("Złap paczkę — nagroda"), std::string(1200, 'x')}) {
        std::optional<QrImage> image = EncodeQrImage(text);
        ASSERT_TRUE(image) << text;
        ASSERT_EQ(image->width, 256);
        ASSERT_EQ(image->height, 256);
        ASSERT_EQ(image->rgba.size(), 256u * 256u * 4u);
        const fixtures::DecodedQr decoded = Decode(*image);
        EXPECT_EQ(decoded.symbols, 1) << text;
        EXPECT_EQ(decoded.text, text);
    }
}

TEST(QrImageTest, OpaqueBlackOnWhiteWithAQuietZoneAndTheSamePixelsEachTime) {
    std::optional<QrImage> first = EncodeQrImage("reward-42");
    std::optional<QrImage> second = EncodeQrImage("reward-42");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->rgba, second->rgba);

    // Version 1 at LOW (21 modules + 8 of quiet zone) is drawn 8 pixels a
    // module, centred: the first dark pixel (the finder's corner) sits 44
    // pixels in, four modules' worth of white beyond the 12 left over.
    std::size_t firstDark = first->rgba.size();
    for (std::size_t i = 0; i < first->rgba.size(); i += 4) {
        EXPECT_EQ(first->rgba[i + 3], 255);
        EXPECT_TRUE(first->rgba[i] == 0 || first->rgba[i] == 255);
        if (first->rgba[i] == 0 && firstDark == first->rgba.size()) firstDark = i / 4;
    }
    EXPECT_EQ(firstDark, 44u * 256u + 44u);
}

TEST(QrImageTest, LowErrorCorrectionIsKeptWhereAHigherLevelWouldFit) {
    // "abc" would fit version 1 even at HIGH, so only a kept LOW leaves the
    // level bits of the format information (modules (0, 8) and (1, 8), masked
    // with 0x5412) both dark. Version 1 is drawn 8 pixels a module from 44.
    std::optional<QrImage> image = EncodeQrImage("abc");
    ASSERT_TRUE(image);
    auto dark = [&](int x, int y) {
        const std::size_t pixel = static_cast<std::size_t>(44 + y * 8 + 4) * 256 + static_cast<std::size_t>(44 + x * 8 + 4);
        return image->rgba[pixel * 4] == 0;
    };
    EXPECT_TRUE(dark(0, 8));
    EXPECT_TRUE(dark(1, 8));
    EXPECT_EQ(Decode(*image).text, "abc");
}

TEST(QrImageTest, ATextTooLongIsRefusedWithAWarning) {
    LogCapture log;
    EXPECT_FALSE(EncodeQrImage(std::string(2954, 'x')));
    EXPECT_TRUE(log.Contains("too long for a QR code", LogLevel::Warning));
    EXPECT_TRUE(EncodeQrImage(std::string(2953, 'x')));
}

}  // namespace
}  // namespace engine
