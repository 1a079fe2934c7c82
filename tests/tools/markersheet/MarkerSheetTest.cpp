/*
 * Tests printable marker sheets by a round trip: sheets are written as PDF and PNG, turned back
 * into grey images and given to the AprilTag detector, which must find the right id at the right
 * physical size. The PDF takes a detour through the external pdftoppm program and ReadPgm, while
 * the PNGs are loaded directly. The remaining tests cover argument parsing and the error for a
 * destination that can't be written.
 */
#include "tools/markersheet/MarkerSheet.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/ar/AprilTagDetector.h"
#include "engine/image/Png.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Cairo and fontconfig keep font caches for the life of the process; handing
// them back at the end keeps the leak checker's report about our own code.
class FontCaches final : public ::testing::Environment {
public:
    // Runs once after all tests. Cairo lets go of its font caches first, since they may still hold
    // fontconfig objects when FcFini tears that library down.
    void TearDown() override {
        cairo_debug_reset_static_data();
        FcFini();
    }
};
// Registered during static initialisation, before the tests start. GoogleTest owns the environment
// and deletes it, so nothing here may.
const auto* const fontCaches = ::testing::AddGlobalTestEnvironment(new FontCaches);

// Binary PGM ("P5", 8-bit) as pdftoppm -gray writes it.
engine::GrayImage ReadPgm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Skips the single whitespace byte that separates the header from the pixels; left in, it
    // would shift the whole image by one byte.
    in.get();
    if (magic != "P5" || maximum != 255 || width <= 0 || height <= 0) return {};
    engine::GrayImage image(width, height);
    in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
    // A file shorter than its header promises sets the stream's fail state, so a truncated page
    // comes back empty, just like a bad header, and the caller's Empty() check catches both.
    return in ? image : engine::GrayImage{};
}

// Length in pixels of the edge between the first two corners; hypot keeps it right even if the
// marker is slightly rotated.
double Side(const engine::MarkerDetection& marker) {
    return std::hypot(marker.corners[1].x - marker.corners[0].x, marker.corners[1].y - marker.corners[0].y);
}

TEST(MarkerSheet, PrintedPagesRenderedBackAreReadWithTheirIdsAtTheirSize) {
    const fs::path folder = fs::path(MARKERPLAY_BINARY_DIR) / "marker-sheet-test";
    // Clears what an earlier failed run left behind, since a failed ASSERT skips the removal at
    // the end. Stale pages could otherwise be read as new ones.
    fs::remove_all(folder);
    fs::create_directories(folder);
    SheetRequest request;
    // The captions cover plain, non-ASCII and empty text, and 586 sits just below the id 587 that
    // the argument test expects to be refused.
    request.markers = {{7, "Memo"}, {300, "Złap paczkę"}, {586, ""}};
    request.sideMillimetres = 60;
    request.pngDotsPerInch = 100;
    request.outputStem = (folder / "sheet").string();
    ASSERT_TRUE(WriteMarkerSheets(request));

    const std::string command = "pdftoppm -gray -r 72 '" + request.outputStem + ".pdf' '" + (folder / "page").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    engine::AprilTagDetector detector;
    for (std::size_t page = 0; page < request.markers.size(); ++page) {
        // pdftoppm numbers pages from 1 and pads the number to the width of the page count; three
        // pages need no padding, but ten or more would be named page-01.
        const engine::GrayImage rendered = ReadPgm(folder / ("page-" + std::to_string(page + 1) + ".pgm"));
        ASSERT_FALSE(rendered.Empty()) << "page " << page + 1;
        const auto found = detector.Detect(rendered);
        ASSERT_EQ(found.size(), 1U) << "page " << page + 1;
        EXPECT_EQ(found[0].id, request.markers[page].id);
        // 72 dpi: one pixel per point; 60 mm is 170.1 points.
        EXPECT_NEAR(Side(found[0]), 60 / 25.4 * 72, 2.0);

        // PNGs are named by marker id, not by page position: the first marker gives sheet-7.png
        // but page-1.pgm.
        const auto picture = engine::LoadPng(folder / ("sheet-" + std::to_string(request.markers[page].id) + ".png"));
        ASSERT_TRUE(picture);
        const engine::GrayImage png = engine::ToGray(*picture);
        // 210 mm / 25.4 * 100 is 826.8, rounded to 827 pixels.
        ASSERT_EQ(png.width, 827) << "A4 at 100 dpi";
        const auto inPng = detector.Detect(png);
        ASSERT_EQ(inPng.size(), 1U);
        EXPECT_EQ(inPng[0].id, request.markers[page].id);
        EXPECT_NEAR(Side(inPng[0]), 60 / 25.4 * 100, 2.5);
    }
    fs::remove_all(folder);
}

TEST(MarkerSheet, ArgumentsAreReadOrRefusedWithAReason) {
    const auto parsed = ParseSheetArguments({"--size-mm", "120.5", "--dpi", "150", "--out", "x/park", "0=Memo", "12"});
    ASSERT_TRUE(parsed) << parsed.Failure().Text();
    // The result has two layers: the outer one says whether parsing succeeded, the inner one
    // whether there are sheets to write. Asking for help succeeds with an empty inner value.
    ASSERT_TRUE(parsed.Value());
    const SheetRequest& good = *parsed.Value();
    EXPECT_DOUBLE_EQ(good.sideMillimetres, 120.5);
    EXPECT_EQ(good.pngDotsPerInch, 150);
    EXPECT_EQ(good.outputStem, "x/park");
    ASSERT_EQ(good.markers.size(), 2U);
    EXPECT_EQ(good.markers[0].caption, "Memo");
    EXPECT_EQ(good.markers[1].id, 12);

    const std::vector<std::vector<std::string>> refused = {
        {},
        {"--size-mm", "5", "1"},
        {"--size-mm", "nan", "1"},
        {"--size-mm"},
        {"--dpi", "20", "1"},
        {"--out", "", "1"},
        {"--colour", "1"},
        {"587"},
        {"-1"},
        {"seven"},
        {"1=" + std::string(200, 'x')},
    };
    for (const auto& arguments : refused) {
        const auto result = ParseSheetArguments(arguments);
        // The label falls back to "(none)" because the first case is an empty list, where
        // `arguments[0]` would be out of range.
        ASSERT_FALSE(result) << (arguments.empty() ? "(none)" : arguments[0]);
        EXPECT_FALSE(result.Failure().Message().empty()) << (arguments.empty() ? "(none)" : arguments[0]);
    }
    const auto help = ParseSheetArguments({"--help"});
    ASSERT_TRUE(help);
    EXPECT_FALSE(help.Value()) << "help asks for no sheets";
}

TEST(MarkerSheet, AnUnwritableDestinationIsReported) {
    SheetRequest request;
    request.markers = {{1, ""}};
    request.outputStem = "/nonexistent-folder/sheet";
    const auto written = WriteMarkerSheets(request);
    ASSERT_FALSE(written);
    // The error must name the actual file, extension included, not just the stem that was passed
    // in.
    EXPECT_EQ(written.Failure().File(), "/nonexistent-folder/sheet.pdf");
}

}  // namespace
}  // namespace tools
