/*
 * Checks the picture catalogue in both directions: the sprites kept in the source tree must match
 * a fresh render, and a small handmade catalogue must come out correctly on disk. The tests over
 * shipped art build their catalogue through Everything, render each picture in memory and name it
 * in the trace, so a failure tells which drawing broke. Pixel comparisons go through
 * LargestDifference, which relies on both textures having equal dimensions. Only the last test
 * writes files, and it does so in a temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/image/Png.h"
#include "tests/support/TempFolder.h"
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Render.h"

namespace tools::artwork {
namespace {

namespace fs = std::filesystem;

const fs::path SpritesFolder = fs::path(MARKERPLAY_SOURCE_DIR) / "content" / "sprites";
constexpr const char* Redraw = "; redraw with `cmake --build --preset dev --target artwork` and commit the pictures";

Catalogue Everything() {
    Catalogue catalogue;
    AddEveryFamily(catalogue);
    return catalogue;
}

// Binary mode keeps line endings as stored, so the comparison is exact. A file that can't be
// opened reads as empty text, which then fails the caller's comparison instead of throwing.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Antialiasing may round a level differently with another pixel library build;
// anything more than that is a drawing that changed.
int LargestDifference(const engine::Texture& a, const engine::Texture& b) {
    int largest = 0;
    // The loop runs over the bytes of `a` and uses the same index in `b`, so callers must make
    // sure that the sizes agree first.
    for (std::size_t i = 0; i < a.Bytes().size(); ++i) {
        largest = std::max(largest, std::abs(int{a.Bytes()[i]} - int{b.Bytes()[i]}));
    }
    return largest;
}

TEST(Artwork, CommittedPicturesAreWhatTheGeneratorDraws) {
    const Catalogue catalogue = Everything();
    ASSERT_FALSE(catalogue.Pictures().empty());
    for (const Picture& picture : catalogue.Pictures()) {
        SCOPED_TRACE(picture.file);
        const fs::path png = SpritesFolder / picture.file;
        const auto committed = engine::LoadPng(png);
        ASSERT_TRUE(committed.has_value()) << png << " is missing" << Redraw;
        const engine::Texture fresh = Render(picture);
        // These must be ASSERTs: they leave the test before the byte comparison could index past a
        // smaller texture.
        ASSERT_EQ(committed->Width(), fresh.Width()) << Redraw;
        ASSERT_EQ(committed->Height(), fresh.Height()) << Redraw;
        // The limit applies to each byte: a channel of 200 against 202 passes, 200 against 203
        // fails.
        EXPECT_LE(LargestDifference(*committed, fresh), 2) << Redraw;

        const fs::path metadata = MetadataPath(png);
        if (picture.border) {
            EXPECT_EQ(ReadText(metadata), MetadataText(*picture.border)) << Redraw;
        } else {
            EXPECT_FALSE(fs::exists(metadata)) << metadata << " is stale" << Redraw;
        }
    }
}

// A nine-patch stretches its middle rows and columns; if a rounded corner or
// a shadow's edge reached into them, stretching would smear it.
TEST(Artwork, NinePatchMiddlesAreUniform) {
    const Catalogue catalogue = Everything();
    for (const Picture& picture : catalogue.Pictures()) {
        if (!picture.border) continue;
        SCOPED_TRACE(picture.file);
        const Border b = *picture.border;
        // Strictly less leaves at least one middle column, so `b.left` below is a valid reference
        // column. An 8 pixel width with margins of 2 and 2 has columns 2 to 5 in the middle.
        ASSERT_LT(b.left + b.right, picture.width);
        ASSERT_LT(b.top + b.bottom, picture.height);
        const engine::Texture texture = Render(picture);
        // Every middle row is compared with the first one over the full width, side margins
        // included, because those stretch vertically too.
        for (int y = b.top; y < picture.height - b.bottom; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                ASSERT_EQ(texture.GetPixel(x, y), texture.GetPixel(x, b.top)) << "row " << y << " column " << x;
            }
        }
        for (int x = b.left; x < picture.width - b.right; ++x) {
            for (int y = 0; y < picture.height; ++y) {
                ASSERT_EQ(texture.GetPixel(x, y), texture.GetPixel(b.left, y)) << "column " << x << " row " << y;
            }
        }
    }
}

TEST(Artwork, DrawingTwiceGivesTheSamePixels) {
    const Catalogue catalogue = Everything();
    for (const Picture& picture : catalogue.Pictures()) {
        SCOPED_TRACE(picture.file);
        // No tolerance here, unlike the committed pictures: both renders come from the same
        // library in the same process.
        EXPECT_EQ(LargestDifference(Render(picture), Render(picture)), 0);
    }
}

TEST(Artwork, WritesPicturesAndMetadataIntoAFolder) {
    const test_support::TempFolder scratch;
    const fs::path& folder = scratch.Path();
    Catalogue catalogue;
    // The subfolder `a` doesn't exist yet, so writing has to create it. Cairo's default source is
    // opaque black, which is why painting without setting a colour gives the pixel expected below.
    catalogue.Add({"a/framed.png", 8, 8, Border{2, 2, 2, 2}, [](cairo_t* cr) { cairo_paint(cr); }});
    catalogue.Add({"plain.png", 4, 4, {}, [](cairo_t* cr) { cairo_paint(cr); }});
    // A stale metadata file of a picture that lost its border goes away.
    std::ofstream(folder / "plain.sprite.json") << "{}";
    ASSERT_TRUE(WriteCatalogue(catalogue, folder));
    const auto framed = engine::LoadPng(folder / "a" / "framed.png");
    ASSERT_TRUE(framed.has_value());
    EXPECT_EQ(framed->GetPixel(3, 3), (engine::Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(ReadText(folder / "a" / "framed.sprite.json"), "{ \"border\": [2, 2, 2, 2] }\n");
    EXPECT_FALSE(fs::exists(folder / "plain.sprite.json"));
}

}  // namespace
}  // namespace tools::artwork
