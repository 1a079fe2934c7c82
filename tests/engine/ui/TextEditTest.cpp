#include <gtest/gtest.h>

#include "engine/ui/TextEdit.h"

namespace engine {
namespace {

TEST(TextEdit, TypesAndErasesWholePolishLettersAndMasksPasswords) {
    TextEdit edit;
    edit.Type("hasło");
    EXPECT_EQ(edit.Shown(ContentType::Password), "*****");
    edit.Backspace();
    edit.Backspace();  // "ł" is two bytes and goes in one step
    EXPECT_EQ(edit.Text(), "has");
    edit.Type("\x01\xFFżółw\n");  // control characters and broken bytes are dropped
    EXPECT_EQ(edit.Text(), "hasżółw");
    EXPECT_EQ(edit.Shown(ContentType::Standard), "hasżółw");
}

TEST(TextEdit, CharacterLimitCountsCodePoints) {
    TextEdit edit;
    edit.SetCharacterLimit(3);
    edit.Type("ąęść");
    EXPECT_EQ(edit.Text(), "ąęś");
    edit.SetText("abcdef");
    EXPECT_EQ(edit.Text(), "abc");
    edit.SetCharacterLimit(0);
    edit.Type("de");
    EXPECT_EQ(edit.Text(), "abcde");
}

}  // namespace
}  // namespace engine
