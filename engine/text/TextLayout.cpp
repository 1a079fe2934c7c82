/*
 * Turns plain text into positioned lines and clickable link rectangles. Build cuts the text at
 * newlines, has LineBreaker split each paragraph into byte ranges, aligns those ranges in the
 * area, and then intersects them with the link spans. Lines and spans both hold byte offsets into
 * the same plain text, which is what lets them be compared directly. LinkAt searches the finished
 * rectangles.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; stepping over them keeps a line break from
// splitting a character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t NextCodePoint(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && IsContinuationByte(s[i])) ++i;
    return i;
}

// Finds line breaks by measuring candidate ranges with the font. It borrows the font and the text,
// so both must outlive it; Build keeps it only as a local.
class LineBreaker {
public:
    LineBreaker(const IFont& f, std::string_view t, int s, float w, bool wrap)
        : font(f), text(t), size(s), width(w), wrapping(wrap) {}

    // Byte ranges of the lines of one paragraph [begin, end).
    void Break(std::size_t begin, std::size_t end, std::vector<std::pair<std::size_t, std::size_t>>& out) const {
        if (!wrapping || Measure(begin, end) <= width) {
            out.emplace_back(begin, end);
            return;
        }
        std::size_t lineBegin = begin;
        while (lineBegin < end) {
            std::size_t lineEnd = FitWords(lineBegin, end);
            // A first word wider than the line is cut between code points. At least one is taken
            // each time, so the loop moves forward even at zero width.
            if (lineEnd == lineBegin) lineEnd = FitCodePoints(lineBegin, end);
            // Spaces at a break belong to neither line: they are trimmed here and skipped before
            // the next line starts.
            out.emplace_back(lineBegin, TrimEnd(lineBegin, lineEnd));
            lineBegin = lineEnd;
            while (lineBegin < end && text[lineBegin] == ' ') ++lineBegin;
        }
    }

    float Measure(std::size_t begin, std::size_t end) const { return font.Advance(text.substr(begin, end - begin), size); }

private:
    // The end of the longest run of whole words that fits, or `begin` if
    // not even the first word does.
    std::size_t FitWords(std::size_t begin, std::size_t end) const {
        std::size_t fitted = begin;
        std::size_t i = begin;
        while (i < end) {
            std::size_t wordEnd = text.find(' ', i);
            if (wordEnd == std::string_view::npos || wordEnd > end) wordEnd = end;
            // Measures from the line's start rather than adding up word widths, so the spaces
            // between words count as well.
            if (Measure(begin, wordEnd) > width) break;
            fitted = wordEnd;
            i = wordEnd;
            while (i < end && text[i] == ' ') ++i;
        }
        return fitted;
    }

    // At least one code point, so that an impossibly narrow label still ends.
    std::size_t FitCodePoints(std::size_t begin, std::size_t end) const {
        std::size_t fitted = NextCodePoint(text, begin);
        for (std::size_t i = fitted; i < end;) {
            const std::size_t next = NextCodePoint(text, i);
            if (Measure(begin, next) > width) break;
            fitted = i = next;
        }
        return std::min(fitted, end);
    }

    std::size_t TrimEnd(std::size_t begin, std::size_t end) const {
        while (end > begin && text[end - 1] == ' ') --end;
        return end;
    }

    const IFont& font;
    std::string_view text;
    int size;
    float width;
    bool wrapping;
};

}  // namespace

TextLayout TextLayout::Build(const IFont& font, const RichText& rich, const TextStyle& style, const Rect& area) {
    TextLayout layout;
    layout.lineHeight = font.LineHeight(style.fontSize);
    const std::string_view text = rich.plain;
    const LineBreaker breaker(font, text, style.fontSize, area.width, style.wrap == TextWrap::Wrap);

    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t paragraph = 0;
    // The <= lets an empty text, or the empty paragraph after a final newline, reach Break: "a\n"
    // has size 2 and gives paragraphs at 0 and 2.
    while (paragraph <= text.size()) {
        std::size_t newline = text.find('\n', paragraph);
        if (newline == std::string_view::npos) newline = text.size();
        breaker.Break(paragraph, newline, ranges);
        paragraph = newline + 1;
    }

    const float blockHeight = layout.lineHeight * static_cast<float>(ranges.size());
    float y = area.y;
    // With y 100, height 200 and three lines of 40, the block is 120 high and starts at 140 for
    // Middle or 180 for Bottom. A block taller than the area starts above it in both cases.
    if (style.vertical == VerticalAlign::Middle) y += (area.height - blockHeight) / 2;
    if (style.vertical == VerticalAlign::Bottom) y += area.height - blockHeight;

    for (const auto& [begin, end] : ranges) {
        const float width = breaker.Measure(begin, end);
        float x = area.x;
        if (style.horizontal == HorizontalAlign::Center) x += (area.width - width) / 2;
        if (style.horizontal == HorizontalAlign::Right) x += area.width - width;
        layout.lines.push_back({begin, end, {x, y}, width});
        y += layout.lineHeight;
    }

    for (const LinkSpan& link : rich.links) {
        for (const TextLine& line : layout.lines) {
            const std::size_t from = std::max(link.begin, line.begin);
            const std::size_t to = std::min(link.end, line.end);
            if (from >= to) continue;
            const float left = line.position.x + breaker.Measure(line.begin, from);
            const float right = line.position.x + breaker.Measure(line.begin, to);
            layout.links.push_back({link.id, {left, line.position.y, right - left, layout.lineHeight}});
        }
    }
    return layout;
}

std::optional<std::string> TextLayout::LinkAt(Vector2 point) const {
    // Where areas overlap, the earliest in link order wins.
    for (const LinkArea& link : links) {
        if (link.area.Contains(point)) return link.id;
    }
    return std::nullopt;
}

}  // namespace engine
