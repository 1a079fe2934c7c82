#pragma once
// Lays out a label's text inside its rectangle: lines broken at spaces (or
// inside a word longer than the width), aligned, and the areas of its links.
//
//   TextLayout::Build(font, text, style, area)
//   layout.LinkAt(point)   the ID of the link whose area holds the point

#include <optional>
#include <string>
#include <vector>

#include "common/EnumNames.h"
#include "engine/geometry/Geometry.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };

// The members by name, for scene files and messages.
constexpr auto EnumNames(HorizontalAlign) {
    return common::NameList<HorizontalAlign>({{HorizontalAlign::Left, "Left"},
                                              {HorizontalAlign::Center, "Center"},
                                              {HorizontalAlign::Right, "Right"}});
}

enum class VerticalAlign { Top, Middle, Bottom };

// The members by name, for scene files and messages.
constexpr auto EnumNames(VerticalAlign) {
    return common::NameList<VerticalAlign>({{VerticalAlign::Top, "Top"},
                                            {VerticalAlign::Middle, "Middle"},
                                            {VerticalAlign::Bottom, "Bottom"}});
}

enum class TextWrap { Wrap, Overflow };

// The members by name, for scene files and messages.
constexpr auto EnumNames(TextWrap) {
    return common::NameList<TextWrap>({{TextWrap::Wrap, "Wrap"}, {TextWrap::Overflow, "Overflow"}});
}

struct TextStyle {
    int fontSize = 36;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    TextWrap wrap = TextWrap::Wrap;
};

struct TextLine {
    std::size_t begin = 0;  // byte range of the plain text, trailing spaces excluded
    std::size_t end = 0;
    Vector2 position;  // top-left of the line
    float width = 0;
};

struct LinkArea {
    std::string id;
    Rect area;
};

class TextLayout {
public:
    static TextLayout Build(const IFont& font, const RichText& text, const TextStyle& style, const Rect& area);

    const std::vector<TextLine>& Lines() const { return lines; }
    const std::vector<LinkArea>& Links() const { return links; }
    float LineHeight() const { return lineHeight; }
    std::optional<std::string> LinkAt(Vector2 point) const;

private:
    std::vector<TextLine> lines;
    std::vector<LinkArea> links;
    float lineHeight = 0;
};

}  // namespace engine
