#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "tests/support/TempFolder.h"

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

// The same file, its image data (the zlib stream) changed by `edit` and cut
// into IDAT chunks of `size` bytes, every CRC made to match.
std::vector<std::uint8_t> WithIdatChunksOf(const std::vector<std::uint8_t>& png, std::size_t size,
                                           const std::function<void(std::vector<std::uint8_t>&)>& edit = {}) {
    const auto u32 = [&](std::size_t at) {
        return std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 | std::uint32_t{png[at + 2]} << 8 | png[at + 3];
    };
    const auto append = [](std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data, std::size_t length) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(length >> shift));
        const std::size_t start = out.size();
        out.insert(out.end(), type.begin(), type.end());
        out.insert(out.end(), data, data + length);
        const std::uint32_t crc = libdeflate_crc32(0, out.data() + start, out.size() - start);
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(crc >> shift));
    };
    std::vector<std::uint8_t> out(png.begin(), png.begin() + 8);
    std::vector<std::uint8_t> imageData;
    for (std::size_t at = 8; at < png.size();) {
        const std::size_t length = u32(at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::uint8_t* data = png.data() + at + 8;
        if (type == "IDAT") {
            imageData.insert(imageData.end(), data, data + length);
        } else {
            if (edit && !imageData.empty()) edit(imageData);
            for (std::size_t cut = 0; cut < imageData.size(); cut += size) {
                append(out, "IDAT", imageData.data() + cut, std::min(size, imageData.size() - cut));
            }
            imageData.clear();
            append(out, type, data, length);
        }
        at += 12 + length;
    }
    return out;
}

// Pictures stored unpacked become their texture inside the file's own buffer;
// any other file takes the decoder. Both ways, and both entry points, give
// the same pixels, whether a picture spans several deflate blocks and IDAT
// chunks or the chunks split rows, block headers and the zlib header.
TEST(Png, UnpackedFilesDecodeInPlaceToTheSamePixels) {
    struct Case {
        int width, height;
        PngPacking packing;
        std::size_t idatChunk;  // 0: as encoded
        bool inPlace;
    };
    for (const Case& c : {Case{1, 1, PngPacking::FastToRead, 0, true}, Case{300, 250, PngPacking::FastToRead, 0, true},
                          Case{300, 250, PngPacking::FastToRead, 1, true}, Case{37, 11, PngPacking::FastToRead, 7, true},
                          Case{300, 250, PngPacking::Small, 0, false}, Case{37, 11, PngPacking::Small, 5, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " idat " << c.idatChunk);
        const Texture original = Gradient(c.width, c.height);
        std::vector<std::uint8_t> bytes = EncodePng(original, c.packing);
        if (c.idatChunk > 0) bytes = WithIdatChunksOf(bytes, c.idatChunk);

        const auto copied = TryDecodePng(bytes);
        ASSERT_TRUE(copied) << copied.Failure().Text();
        EXPECT_TRUE(SamePixels(original, copied.Value()));

        const std::uint8_t* buffer = bytes.data();
        const auto inPlace = TryDecodePngInPlace(std::move(bytes));
        ASSERT_TRUE(inPlace) << inPlace.Failure().Text();
        EXPECT_TRUE(SamePixels(original, inPlace.Value()));
        EXPECT_EQ(inPlace.Value().Bytes().data() == buffer, c.inPlace);
    }
}

// Files that look unpacked until one detail: each must decode as the
// decoder reads it, not as the raw bytes would suggest.
TEST(Png, FilesDepartingFromTheUnpackedLayoutTakeTheDecoder) {
    const Texture original = Gradient(6, 4);
    const auto bytes = EncodePng(original, PngPacking::FastToRead);
    constexpr std::size_t firstBlock = 2;  // after the zlib header
    constexpr std::size_t rowBytes = 1 + 6 * 4;
    const std::size_t thirdRow = firstBlock + 5 + 2 * rowBytes;

    // A row whose filter byte says Sub: each byte adds the one 4 to its left.
    auto subRow = WithIdatChunksOf(bytes, 1024, [&](auto& data) { data[thirdRow] = 1; });
    Texture expected = original;
    auto row = expected.MutableBytes().subspan(2 * 6 * 4, 6 * 4);
    for (std::size_t i = 4; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - 4]);
    const std::uint8_t* buffer = subRow.data();
    const auto filtered = TryDecodePngInPlace(std::move(subRow));
    ASSERT_TRUE(filtered) << filtered.Failure().Text();
    EXPECT_TRUE(SamePixels(expected, filtered.Value()));
    EXPECT_NE(filtered.Value().Bytes().data(), buffer);

    // A stored block whose length and its complement disagree, an unknown
    // filter type: damaged, whatever the CRCs say.
    const std::vector<std::function<void(std::vector<std::uint8_t>&)>> damages{
        [](auto& data) { data[firstBlock + 3] ^= 1; },
        [&](auto& data) { data[thirdRow] = 9; }};
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(TryDecodePngInPlace(WithIdatChunksOf(bytes, 1024, damages[i])));
        EXPECT_FALSE(TryDecodePng(WithIdatChunksOf(bytes, 1024, damages[i])));
    }
}

TEST(Png, TruncatedOrEndlessFilesGiveNoPicture) {
    for (const PngPacking packing : {PngPacking::Small, PngPacking::FastToRead}) {
        const auto bytes = EncodePng(Gradient(16, 16), packing);
        // Without IEND (the last 12 bytes) the pixels may all be there, yet the
        // file is incomplete and must be refused.
        for (std::size_t cut : {std::size_t{0}, std::size_t{8}, std::size_t{30}, bytes.size() / 2, bytes.size() - 12,
                                bytes.size() - 1}) {
            const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            const auto result = TryDecodePng(truncated);
            ASSERT_FALSE(result) << "kept " << cut << " of " << bytes.size() << " bytes";
            EXPECT_FALSE(result.Failure().Message().empty());
            EXPECT_FALSE(TryDecodePngInPlace(truncated)) << "kept " << cut;
        }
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
                const auto copied = TryDecodePng(mutated);
                const auto inPlace = TryDecodePngInPlace(mutated);
                EXPECT_EQ(bool(copied), bool(inPlace)) << "offset " << offset << " flip " << int(flip);
                if (!copied) {
                    ++refused;
                    continue;
                }
                EXPECT_TRUE(SamePixels(original, copied.Value())) << "offset " << offset << " flip " << int(flip);
                if (inPlace) {
                    EXPECT_TRUE(SamePixels(original, inPlace.Value())) << "offset " << offset;
                }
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
    const test_support::TempFolder temp;
    const auto path = temp.Path() / "markerplay_png_test_star.png";
    const Texture original = Gradient(5, 9);
    ASSERT_TRUE(SavePng(original, path));
    const auto sprite = LoadSpriteFromPng(path);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "markerplay_png_test_star");
    EXPECT_EQ(sprite->GetRect(), (PixelRect{0, 0, 5, 9}));
    EXPECT_FALSE(sprite->GetTexture().PixelsMade()) << "a sprite's pixels wait for their first use";
    EXPECT_TRUE(SamePixels(original, sprite->GetTexture()));
    EXPECT_TRUE(sprite->GetTexture().PixelsMade());
}

// A sprite file is checked whole where it is loaded; only a zlib stream that
// its CRCs vouch for, but that does not inflate, shows at the first use: as a
// transparent picture, with a warning naming the file.
TEST(Png, DamagedSpriteFilesFailWhereTheyAreLoaded) {
    const test_support::TempFolder temp;
    const auto bytes = EncodePng(Gradient(16, 16));
    const auto write = [&](const std::vector<std::uint8_t>& content, const char* name = "sprite.png") {
        const auto path = temp.Path() / name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
        return path;
    };
    LogCapture log;
    auto flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x40;
    for (const auto& damaged : {flipped, std::vector(bytes.begin(), bytes.end() - 12)}) {
        EXPECT_FALSE(LoadSpriteFromPng(write(damaged)));
    }
    EXPECT_FALSE(LoadSpriteFromPng(write(bytes), PngLimits{8, 8})) << "larger than the limits";
    EXPECT_TRUE(log.Contains("sprite.png", LogLevel::Warning));
    const auto badStream = WithIdatChunksOf(bytes, 1024, [](auto& data) { data[2] = 0xFF; });
    const auto sprite = LoadSpriteFromPng(write(badStream, "late.png"));
    ASSERT_TRUE(sprite) << "only inflating shows this damage";
    EXPECT_FALSE(log.Contains("late.png", LogLevel::Warning));
    EXPECT_EQ(sprite->GetTexture().GetPixel(3, 3), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(sprite->GetTexture().Bytes().size(), 16u * 16u * 4u);
    EXPECT_TRUE(log.Contains("late.png", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
