/*
 * Checks how markup becomes plain text plus link ranges, and how that text is then laid out in a
 * rectangle. RichText::Parse runs first, and its result goes to TextLayout::Build together with a
 * fixed-width font, so expected positions follow from counting code points. Line and link ranges
 * index into the parsed plain text, not the markup.
 */
#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"
#include "fixtures/FixedWidthFont.h"

namespace engine {
namespace {

// Every code point is 10 units wide at any size; lines are 20 apart.
fixtures::FixedWidthFont MonospaceFont() { return {10, 20}; }

// Cuts each line out of the plain text by its half-open range. The offsets count bytes, as substr
// does, so text must be the same object the layout was built from.
std::vector<std::string> LineTexts(const TextLayout& layout, const RichText& text) {
    std::vector<std::string> out;
    for (const auto& line : layout.Lines()) out.push_back(text.plain.substr(line.begin, line.end - line.begin));
    return out;
}

TEST(RichText, ParsesLinksAndKeepsMalformedTagsAsText) {
    struct Case {
        const char* markup;
        const char* plain;
        std::vector<std::string> ids;
    };
    // Ids may be quoted or bare. An unclosed link, a cut-off tag or an unknown tag such as <b>
    // stays in the text literally and yields no link.
    const Case cases[] = {
        {"Zobacz <link=\"Tutorial\">samouczek</link>.", "Zobacz samouczek.", {"Tutorial"}},
        {"<link=https://a.pl>a</link><link=\"b\">ż</link>", "aż", {"https://a.pl", "b"}},
        {"<link=\"x\">unclosed", "<link=\"x\">unclosed", {}},
        {"a < b <b>bold</b>", "a < b <b>bold</b>", {}},
        {"<link=\"x\"", "<link=\"x\"", {}},
    };
    for (const auto& c : cases) {
        const auto rich = RichText::Parse(c.markup);
        EXPECT_EQ(rich.plain, c.plain) << c.markup;
        std::vector<std::string> ids;
        for (const auto& link : rich.links) ids.push_back(link.id);
        EXPECT_EQ(ids, c.ids) << c.markup;
    }
    const auto rich = RichText::Parse("Zobacz <link=\"Tutorial\">samouczek</link>.");
    EXPECT_EQ(rich.plain.substr(rich.links[0].begin, rich.links[0].end - rich.links[0].begin), "samouczek");
}

TEST(TextLayout, WrapsAtSpacesAndBreaksOverlongWordsByCodePoint) {
    const auto font = MonospaceFont();
    const auto text = RichText::Parse("Zażółć gęślą jaźń\nkonstantynopolitańczyk");
    // A width of 120 holds 12 code points: "Zażółć gęślą" fits exactly although it has more bytes,
    // and the 22-letter word splits into 12 and 10.
    const auto layout = TextLayout::Build(font, text, {}, {0, 0, 120, 200});
    EXPECT_EQ(LineTexts(layout, text),
              (std::vector<std::string>{"Zażółć gęślą", "jaźń", "konstantynop", "olitańczyk"}));
    EXPECT_EQ(layout.Lines()[1].position, (Vector2{0, 20}));

    const auto overflow = TextLayout::Build(font, text, {36, HorizontalAlign::Left, VerticalAlign::Top, TextWrap::Overflow},
                                            {0, 0, 120, 200});
    EXPECT_EQ(overflow.Lines().size(), 2u);
}

TEST(TextLayout, AlignsLinesInsideTheArea) {
    const auto font = MonospaceFont();
    const auto text = RichText::Parse("abcd");
    const Rect area{100, 50, 200, 100};
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        Vector2 expected;
    };
    // The text measures 40 × 20, so centring gives 100 + (200 − 40) / 2 = 180 and 50 + (100 − 20)
    // / 2 = 90.
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, {100, 50}},
        {HorizontalAlign::Center, VerticalAlign::Middle, {180, 90}},
        {HorizontalAlign::Right, VerticalAlign::Bottom, {260, 130}},
    };
    for (const auto& c : cases) {
        const auto layout = TextLayout::Build(font, text, {36, c.h, c.v, TextWrap::Wrap}, area);
        EXPECT_EQ(layout.Lines()[0].position, c.expected);
    }
}

TEST(TextLayout, FindsTheLinkUnderAPointAcrossWrappedLines) {
    const auto font = MonospaceFont();
    // "abc " + link "de fgh" wraps as "abc de" / "fgh ij".
    const auto text = RichText::Parse("abc <link=\"L\">de fgh</link> ij");
    const auto layout = TextLayout::Build(font, text, {}, {0, 0, 60, 100});
    // A link broken over two lines gets one area per line, both with the same id. ASSERT stops
    // here before a missing entry would be indexed.
    ASSERT_EQ(layout.Links().size(), 2u);
    EXPECT_EQ(layout.Links()[0].area, (Rect{40, 0, 20, 20}));
    EXPECT_EQ(layout.Links()[1].area, (Rect{0, 20, 30, 20}));
    EXPECT_EQ(layout.LinkAt({45, 10}), "L");
    EXPECT_EQ(layout.LinkAt({5, 25}), "L");
    EXPECT_EQ(layout.LinkAt({35, 10}), std::nullopt);  // "abc" is plain text
    EXPECT_EQ(layout.LinkAt({45, 25}), std::nullopt);  // "ij"
}

}  // namespace
}  // namespace engine
