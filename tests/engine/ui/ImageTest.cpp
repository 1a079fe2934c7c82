/*
 * Checks the geometry an Image puts into a draw list for its sliced, tiled and aspect-preserving
 * modes, and the reading of sprite borders from a JSON file beside the picture. The image tests
 * build a sprite with Framed, draw it with Drawn, and compare the Bounds of the resulting points
 * or texture coordinates. The metadata test works on real files in a temporary folder.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/image/SpriteMetadata.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Makes a sprite covering a blank texture of the given size. The result of WithBorder is
// dereferenced without a check, so callers must pass a border that fits.
std::shared_ptr<const Sprite> Framed(int width, int height, SpriteBorder border) {
    auto sprite = Sprite::Whole(std::make_shared<const Texture>(width, height)).WithBorder(border);
    return std::make_shared<const Sprite>(*sprite);
}

std::vector<DrawPolygon> Drawn(Image& image, Rect area) {
    DrawList list;
    image.Draw(list, {area, {0, 0, 2000, 2000}, 1});
    std::vector<DrawPolygon> polygons;
    // std::get throws if a command is anything but a DrawPolygon, so an unexpected kind of command
    // fails the test.
    for (const auto& command : list.Commands()) polygons.push_back(std::get<DrawPolygon>(command));
    return polygons;
}

// Smallest rectangle around the points, which must not be empty since the first one seeds both
// corners.
Rect Bounds(const std::vector<Vector2>& points) {
    Vector2 lo = points[0], hi = points[0];
    for (Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST(Image, SlicedKeepsTheBorderAndStretchesTheMiddle) {
    Image image;
    image.type = ImageType::Sliced;
    // The border runs left, top, right, bottom. Quads come row by row, so index 4 is the middle:
    // 500 − 30 − 10 = 460 wide and 300 − 20 − 40 = 240 high.
    image.sprite = Framed(100, 80, {30, 20, 10, 40});
    const auto quads = Drawn(image, {0, 0, 500, 300});
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(Bounds(quads[0].points), (Rect{0, 0, 30, 20})) << "top-left corner at its own size";
    EXPECT_EQ(Bounds(quads[4].points), (Rect{30, 20, 460, 240})) << "the middle takes the rest";
    EXPECT_EQ(Bounds(quads[8].points), (Rect{490, 260, 10, 40}));
    // Texture coordinates are fractions of the 100 × 80 sprite: 30 / 100 and 20 / 80 for the
    // start, 60 / 100 and 20 / 80 for the size.
    const Rect middleUv = Bounds(quads[4].uvs);
    EXPECT_NEAR(middleUv.x, 0.3F, 1e-6);
    EXPECT_NEAR(middleUv.y, 0.25F, 1e-6);
    EXPECT_NEAR(middleUv.width, 0.6F, 1e-6);
    EXPECT_NEAR(middleUv.height, 0.25F, 1e-6);

    // Narrower than its margins: both shrink alike and meet, with no middle column.
    const auto narrow = Drawn(image, {0, 0, 20, 300});
    ASSERT_EQ(narrow.size(), 6u);
    EXPECT_EQ(Bounds(narrow[0].points), (Rect{0, 0, 15, 20}));
    EXPECT_EQ(Bounds(narrow[1].points), (Rect{15, 0, 5, 20}));
}

TEST(Image, TiledRepeatsAtTheSpritesSizeAndCropsTheLastTiles) {
    Image image;
    image.type = ImageType::Tiled;
    image.sprite = Framed(40, 30, {});
    // Tiles of 40, 40 and 20 fill the width of 100; the last shows only half of the sprite.
    const auto tiles = Drawn(image, {10, 10, 100, 30});
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(Bounds(tiles[1].points), (Rect{50, 10, 40, 30}));
    EXPECT_EQ(Bounds(tiles[2].points), (Rect{90, 10, 20, 30}));
    EXPECT_EQ(Bounds(tiles[2].uvs), (Rect{0, 0, 0.5F, 1}));

    image.sprite = Framed(1, 1, {});
    EXPECT_EQ(Drawn(image, {0, 0, 1000, 1000}).size(), 1u) << "too many tiles: drawn stretched";
}

TEST(Image, PreserveAspectCentresTheSpriteAtItsProportions) {
    Image image;
    image.sprite = Framed(200, 100, {});
    image.preserveAspect = true;
    // The 2:1 sprite is limited by width here, giving 100 × 50 and 25 units free above; in the
    // wider area below, height is the limit.
    EXPECT_EQ(Bounds(Drawn(image, {0, 0, 100, 100})[0].points), (Rect{0, 25, 100, 50}));
    EXPECT_EQ(Bounds(Drawn(image, {0, 0, 400, 100})[0].points), (Rect{100, 0, 200, 100}));
    image.preserveAspect = false;
    EXPECT_EQ(Bounds(Drawn(image, {0, 0, 100, 100})[0].points), (Rect{0, 0, 100, 100}));
}

TEST(SpriteMetadata, BordersAreReadAndBadFilesRefused) {
    const test_support::TempFolder temp;
    const fs::path& folder = temp.Path();
    const Sprite plain = Sprite::Whole(std::make_shared<const Texture>(64, 64));
    const fs::path file = SpriteMetadataPath(folder / "frame.png");
    EXPECT_EQ(file.filename(), "frame.sprite.json");

    auto none = ReadSpriteMetadata(file, plain);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none.Value().Border().Empty()) << "no file, no metadata";

    std::ofstream(file) << R"({ "border": [8, 16, 24, 32] })";
    auto read = ReadSpriteMetadata(file, plain);
    ASSERT_TRUE(read) << read.Failure().Text();
    EXPECT_EQ(read.Value().Border(), (SpriteBorder{8, 16, 24, 32}));

    // In turn: not an object, too few values, a negative one, sides adding up to 80 on a 64-pixel
    // sprite, an unknown key, and a fraction.
    for (const char* bad : {"[1, 2]", R"({ "border": [8, 16, 24] })", R"({ "border": [-1, 0, 0, 0] })",
                            R"({ "border": [40, 0, 40, 0] })", R"({ "border": [1, 1, 1, 1], "scale": 2 })",
                            R"({ "border": [1.5, 1, 1, 1] })"}) {
        SCOPED_TRACE(bad);
        std::ofstream(file, std::ios::trunc) << bad;
        auto refused = ReadSpriteMetadata(file, plain);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.Failure().Text().find("frame.sprite.json"), std::string::npos) << refused.Failure().Text();
    }
}

}  // namespace
}  // namespace engine
