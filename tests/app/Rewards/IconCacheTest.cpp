// The icon cache on a real data folder: what lands on disk and what comes back.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Rewards/IconCache.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "fixtures/RewardsTestWorld.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

using fixtures::Icon;
using fixtures::PngOf;

TEST(IconCache, StoresTheWholeTextureAsPngAndReadsItBackAsACentredSprite) {
    test_support::TempFolder temp;
    engine::DataFolder folder(temp.Path());
    IconCache cache(folder);
    engine::Texture pixels(3, 2, {10, 20, 30, 255});
    // The marked pixel is the corner farthest from the 1x1 cut made below, so finding it again
    // after the round trip shows that the file holds more than the sprite's own part. Its alpha of
    // 128 must come back unchanged as well.
    pixels.SetPixel(2, 1, {200, 100, 50, 128});
    const auto texture = std::make_shared<const engine::Texture>(pixels);
    // Only part of the texture is the sprite; the file still holds all of it.
    const auto part = engine::Sprite::Cut(texture, {0, 0, 1, 1}, {0, 0}, 10);
    ASSERT_TRUE(part);

    EXPECT_FALSE(cache.IsIconCached("Złoty puchar"));
    EXPECT_EQ(cache.IconByName("Złoty puchar"), std::nullopt);
    ASSERT_TRUE(cache.AddToCache(*part, "Złoty puchar"));
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.Path() / "Złoty puchar.png"));
    EXPECT_TRUE(cache.IsIconCached("Złoty puchar"));

    const std::optional<engine::Sprite> icon = cache.IconByName("Złoty puchar");
    ASSERT_TRUE(icon);
    // The cut is not restored: the sprite stored had a 1x1 rectangle, pivot (0, 0) and 10 pixels
    // per unit, while the one read back covers all 3x2 pixels with pivot (0.5, 0.5) and 100 pixels
    // per unit.
    EXPECT_EQ(icon->GetRect(), (engine::PixelRect{0, 0, 3, 2}));
    EXPECT_EQ(icon->Pivot(), (engine::Vector2{0.5F, 0.5F}));
    EXPECT_EQ(icon->PixelsPerUnit(), 100.0F);
    EXPECT_EQ(icon->GetTexture().GetPixel(2, 1), (engine::Rgba8{200, 100, 50, 128}));
}

TEST(IconCache, NamesFromTheServerNeverLeaveTheFolder) {
    test_support::TempFolder temp;
    // The data folder sits one level below the temporary one, so a name that climbed out with
    // "../" would leave its file in temp.Path(), where the count below finds it.
    const auto inner = temp.Path() / "data";
    engine::DataFolder folder(inner);
    IconCache cache(folder);
    // Two names climb to the parent, one asks for a subfolder and one starts with a dot. Adding
    // and reading must turn a name into the same file, or the lookup after the store would fail.
    for (const std::string name : {"../outside", "a/b", ".hidden", ".."}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(cache.AddToCache(Icon(1, 1, {1, 2, 3, 255}), name));
        EXPECT_TRUE(cache.IsIconCached(name));
        EXPECT_TRUE(cache.IconByName(name));
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 0U) << "nothing was written next to the data folder";
    // Had the slash in "a/b" been taken as a path separator, a folder "a" would stand here.
    EXPECT_FALSE(std::filesystem::exists(inner / "a"));
}

TEST(IconCache, DamagedTruncatedAndOversizeFilesGiveNoIcon) {
    engine::LogCapture log;
    engine::MemoryDataFolder folder;
    IconCache cache(folder);
    std::vector<std::uint8_t> truncated = PngOf(8, 8, {9, 9, 9, 255});
    // A PNG ends in a 12-byte end chunk, so losing 5 bytes leaves the pixel data whole; the file
    // must be refused all the same.
    truncated.resize(truncated.size() - 5);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated", truncated},
        {"oversize", PngOf(9000, 1, {9, 9, 9, 255})},  // wider than the picture limits
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.name);
        // Writing past the cache puts bytes on disk that AddToCache would not produce. The two
        // calls below then differ: IsIconCached goes by the file's presence, while IconByName has
        // to decode it.
        folder.WriteAllBytes(std::string(file.name) + ".png", file.bytes, engine::FileAccess::Shared);
        EXPECT_TRUE(cache.IsIconCached(file.name));
        EXPECT_EQ(cache.IconByName(file.name), std::nullopt);
    }
    EXPECT_TRUE(log.Contains("No picture from memory/oversize.png", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace app::test
