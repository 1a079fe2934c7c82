#include "app/Core/Constants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::Constants;

// The number of line breaks that directly follow a blank.
int BlankBeforeBreak(std::string_view text) {
    int count = 0;
    for (std::size_t i = 1; i < text.size(); ++i) count += text[i] == '\n' && text[i - 1] == ' ' ? 1 : 0;
    return count;
}

TEST(Constants, InstructionBodiesKeepTheirLineLayout) {
    // The Memo body has a blank before each of its first six breaks; every body
    // ends with a line holding one blank before "Powodzenia!".
    EXPECT_EQ(BlankBeforeBreak(Constants::MEMO_INSTRUCTION), 7);
    for (auto body : {Constants::QUIZ_INSTRUCTION, Constants::SIMON_SAYS_INSTRUCTION, Constants::PACKAGES_INSTRUCTION}) {
        EXPECT_EQ(BlankBeforeBreak(body), 1) << body;
    }
    for (auto body : {Constants::MEMO_INSTRUCTION, Constants::QUIZ_INSTRUCTION, Constants::SIMON_SAYS_INSTRUCTION,
                      Constants::PACKAGES_INSTRUCTION}) {
        EXPECT_TRUE(body.ends_with("\n \nPowodzenia!")) << body;
        EXPECT_TRUE(body.starts_with("1. Aby rozpocząć grę wciśnij START.")) << body;
    }
    EXPECT_NE(Constants::QUIZ_INSTRUCTION.find("masz 15 sekund"), std::string_view::npos);
    EXPECT_EQ(Constants::QUIZ_TIME, 30.0F);
    EXPECT_EQ(Constants::GAME_TIME, 180.0F);
}

TEST(Constants, PolishTextsAreUtf8) {
    // "ó" and "ł" as their two-byte UTF-8 forms.
    EXPECT_EQ(Constants::SIMON_SAYS_GAME_NAME, "Powt\xC3\xB3rka");
    EXPECT_EQ(Constants::PACKAGES_GAME_NAME, "Z\xC5\x82" "ap paczk\xC4\x99");
    EXPECT_EQ(Constants::SIMON_SAYS_INSTRUCTION_TITLE, "Jak gra\xC4\x87 w Powt\xC3\xB3rk\xC4\x99");
    EXPECT_EQ(Constants::GAME_START_POPUP_TEXT, "Czy chcesz zagra\xC4\x87 w {0}?");
}

}  // namespace
