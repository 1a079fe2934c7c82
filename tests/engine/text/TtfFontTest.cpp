/*
 * Exercises real font files through measurements that must hold for whichever system font is
 * found, and checks that a failed open yields an empty result plus an error in the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/TtfFont.h"

namespace engine {
namespace {

TEST(TtfFont, SystemFontMeasuresPolishTextAndGrowsWithSize) {
    auto font = TtfFont::OpenSystemFont();
    ASSERT_TRUE(font) << "install fonts-dejavu-core";
    const float small = font->Advance("Złap paczkę", 20);
    EXPECT_GT(small, 0);
    // Asking for 1.8 times rather than double leaves slack for advances that don't scale exactly.
    EXPECT_GT(font->Advance("Złap paczkę", 40), small * 1.8f);
    EXPECT_GT(font->LineHeight(40), font->LineHeight(20));
    // Malformed UTF-8 measures without crashing.
    EXPECT_GE(font->Advance("\xC5\x82\xFF\xC5", 20), 0);
}

TEST(TtfFont, MissingFileIsLoggedNotFatal) {
    LogCapture log;
    EXPECT_FALSE(TtfFont::Open("/nonexistent/font.ttf"));
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf", LogLevel::Error));
}

}  // namespace
}  // namespace engine
