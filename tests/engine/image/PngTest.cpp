#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/image/Png.h"

namespace engine {
namespace {

Texture Gradient(int width, int height) {
    Texture texture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16),
                                    static_cast<std::uint8_t>((x + y) * 7), static_cast<std::uint8_t>(255 - x * y)});
        }
    }
    return texture;
}

bool SamePixels(const Texture& a, const Texture& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bytes().begin(), a.Bytes().end(), b.Bytes().begin());
}

TEST(Png, EncodeThenDecodeKeepsEveryPixel) {
    const Texture original = Gradient(13, 7);
    for (const PngPacking packing : {PngPacking::Small, PngPacking::FastToRead}) {
        const auto bytes = EncodePng(original, packing);
        ASSERT_FALSE(bytes.empty());
        const auto decoded = TryDecodePng(bytes);
        ASSERT_TRUE(decoded) << decoded.Failure().Text();
        EXPECT_TRUE(SamePixels(original, decoded.Value()));
    }
    // Unpacked, the pixels are stored as they are: one filter byte a row.
    EXPECT_GT(EncodePng(original, PngPacking::FastToRead).size(), std::size_t{13 * 7 * 4 + 7});
}

TEST(Png, TruncatedOrEndlessFilesGiveNoPicture) {
    const auto bytes = EncodePng(Gradient(16, 16));
    // Without IEND (the last 12 bytes) the pixels may all be there, yet the
    // file is incomplete and must be refused.
    for (std::size_t cut : {std::size_t{0}, std::size_t{8}, std::size_t{30}, bytes.size() / 2, bytes.size() - 12,
                            bytes.size() - 1}) {
        const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto result = TryDecodePng(truncated);
        ASSERT_FALSE(result) << "kept " << cut << " of " << bytes.size() << " bytes";
        EXPECT_FALSE(result.Failure().Message().empty());
    }
}

// Every single-byte corruption of a small file either yields no picture or
// the exact original pixels (a changed byte in an ignored ancillary field);
// a picture with different pixels is the fault this guards against.
TEST(Png, NoMutatedFileDecodesToWrongPixels) {
    const Texture original = Gradient(16, 16);
    for (const PngPacking packing : {PngPacking::Small, PngPacking::FastToRead}) {
        const auto bytes = EncodePng(original, packing);
        int refused = 0;
        for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
            for (std::uint8_t flip : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
                auto mutated = bytes;
                mutated[offset] ^= flip;
                const auto result = TryDecodePng(mutated);
                if (!result) {
                    ++refused;
                    continue;
                }
                EXPECT_TRUE(SamePixels(original, result.Value())) << "offset " << offset << " flip " << int(flip);
            }
        }
        EXPECT_GT(refused, 0);
    }
}

TEST(Png, RefusesPicturesBeyondTheSizeLimit) {
    const auto wide = EncodePng(Texture(9000, 1, {1, 2, 3, 4}));
    ASSERT_FALSE(wide.empty());
    EXPECT_FALSE(TryDecodePng(wide));
    EXPECT_TRUE(TryDecodePng(wide, PngLimits{9000, 10, 1u << 20}));
}

TEST(Png, FailuresAreLoggedWithTheirOrigin) {
    LogCapture log;
    const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(DecodePng(garbage, "icon.png"));
    EXPECT_TRUE(log.Contains("icon.png", LogLevel::Warning));
    EXPECT_FALSE(LoadPng("/nonexistent/picture.png"));
    EXPECT_TRUE(log.Contains("/nonexistent/picture.png", LogLevel::Warning));
}

TEST(Png, SavedFileLoadsAsANamedSprite) {
    const auto path = std::filesystem::temp_directory_path() / "markerplay_png_test_star.png";
    const Texture original = Gradient(5, 9);
    ASSERT_TRUE(SavePng(original, path));
    const auto sprite = LoadSpriteFromPng(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "markerplay_png_test_star");
    EXPECT_EQ(sprite->GetRect(), (PixelRect{0, 0, 5, 9}));
    EXPECT_TRUE(SamePixels(original, sprite->GetTexture()));
}

}  // namespace
}  // namespace engine
