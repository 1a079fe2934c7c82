/*
 * Parses a label's markup, fits its lines to a rectangle and emits the draw commands for text and
 * link underlines. SetText parses and marks the kept layout stale; Layout, which Draw calls,
 * rebuilds it through Fit when one of its recorded inputs differs. Fit also leaves behind the
 * size, overflow flag and scroll range that drawing and scrolling read. The link queries use the
 * kept layout, so they find nothing before the first one, or between a text change and the next.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Layout detects style edits through this; a field missing here would leave the old lines in place
// when it changes.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.horizontal == b.horizontal && a.vertical == b.vertical && a.wrap == b.wrap;
}

// Half a unit of slack: advances are summed in floats.
constexpr float Slack = 0.5F;

float BlockHeight(const TextLayout& layout) { return layout.LineHeight() * static_cast<float>(layout.Lines().size()); }

bool Within(const TextLayout& layout, const Rect& area) {
    if (BlockHeight(layout) > area.height + Slack) return false;
    return std::all_of(layout.Lines().begin(), layout.Lines().end(),
                       [&](const TextLine& line) { return line.width <= area.width + Slack; });
}

}  // namespace

void TextLabel::Awake() {
    // Fields were set straight from the scene file; parse what was read.
    SetText(text);
}

// The value arrives as a copy, so Awake and Layout can pass the label's own text. Unchanged text
// and tag mode on a laid-out label return early and keep the scroll position; otherwise scrolling
// restarts at the top.
void TextLabel::SetText(std::string value) {
    text = std::move(value);
    if (text == parsedFrom && richText == parsedRich && laidOut) return;
    scrollOffset = 0;
    rich = richText ? RichText::Parse(text) : RichText{text, {}};
    parsedFrom = text;
    parsedRich = richText;
    laidOut = false;
}

const IFont* TextLabel::Font() const {
    return Object().World().Services().Get<const IFont>();
}

const TextLayout& TextLabel::Layout(const IFont& font, const Rect& area) {
    if (text != parsedFrom || richText != parsedRich) SetText(text);
    if (!laidOut || !(area == laidOutArea) || !SameStyle(style, laidOutStyle) || minFontSize != laidOutMinimum ||
        scrollOffset != laidOutOffset) {
        layout = Fit(font, area);
        laidOut = true;
        laidOutArea = area;
        laidOutStyle = style;
        laidOutMinimum = minFontSize;
        // Read after Fit, which may clamp the offset; the value from before would differ at the
        // next call and force another layout.
        laidOutOffset = scrollOffset;
    }
    return layout;
}

TextLayout TextLabel::Fit(const IFont& font, const Rect& area) {
    TextStyle fitted = style;
    TextLayout built = TextLayout::Build(font, rich, fitted, area);
    // A minimum above the style's size is cut down to it, so fitting never enlarges type; without
    // a minimum the loop does not run. From 40 with a minimum of 31, the sizes tried are 40, 38,
    // 36, 34, 32 and 31.
    const int floor = minFontSize > 0 ? std::min(minFontSize, style.fontSize) : style.fontSize;
    while (!Within(built, area) && fitted.fontSize > floor) {
        fitted.fontSize = std::max(floor, fitted.fontSize - 2);
        built = TextLayout::Build(font, rich, fitted, area);
    }
    fittedSize = fitted.fontSize;
    overflows = !Within(built, area);
    scrollRange = minFontSize > 0 && overflows ? std::max(0.F, BlockHeight(built) - area.height) : 0;
    scrollOffset = std::clamp(scrollOffset, 0.F, scrollRange);
    if (scrollRange > 0) {
        // Too tall even at the floor: read from the top down, as a scrolled page.
        fitted.vertical = VerticalAlign::Top;
        built = TextLayout::Build(font, rich, fitted, {area.x, area.y - scrollOffset, area.width, area.height});
    }
    return built;
}

// The range comes from the last layout and is 0 when the text fitted, which holds the offset at 0.
// A changed offset makes the next Layout rebuild the lines.
void TextLabel::ScrollBy(float units) { scrollOffset = std::clamp(scrollOffset + units, 0.F, scrollRange); }

std::vector<LinkArea> TextLabel::LinkTargets() const {
    if (!laidOut) return {};
    std::vector<LinkArea> targets = layout.Links();
    for (LinkArea& target : targets) {
        // Half the missing height goes on each side: a 40-unit line with a target of 100 grows by
        // 30 up and 30 down. Growth past the label's edge is cut off, not moved to the other side.
        const float grow = std::max(0.F, linkTargetHeight - target.area.height) / 2;
        if (grow <= 0) continue;
        const float top = std::max(laidOutArea.y, target.area.y - grow);
        const float bottom = std::min(laidOutArea.y + laidOutArea.height, target.area.y + target.area.height + grow);
        target.area.y = top;
        target.area.height = std::max(target.area.height, bottom - top);
    }
    return targets;
}

// Grown targets may overlap; the first in layout order wins.
std::optional<std::string> TextLabel::LinkAt(Vector2 canvasPoint) const {
    for (const LinkArea& target : LinkTargets()) {
        if (target.area.Contains(canvasPoint)) return target.id;
    }
    return std::nullopt;
}

std::optional<std::string> TextLabel::LinkAtScreenPoint(Vector2 screenPoint) const {
    const auto* ui = Object().World().Services().Get<UiSystem>();
    if (!ui) return std::nullopt;
    return LinkAt(ui->Fit().ScreenToCanvas(screenPoint));
}

void TextLabel::Draw(DrawList& list, const GraphicPlacement& placement) {
    const IFont* font = Font();
    if (!font) return;
    const Color drawn = DrawnColor(placement.alpha);
    const TextLayout& lines = Layout(*font, placement.area);
    // Tested after Layout, so a label with a transparent colour still keeps its link areas
    // current.
    if (drawn.a <= 0) return;
    const Rect clip = minFontSize > 0 && overflows ? Intersect(placement.clip, placement.area) : placement.clip;
    Color link = linkColor * Tint();
    link.a *= placement.alpha;
    for (const TextLine& line : lines.Lines()) DrawLine(list, *font, line, drawn, link, clip);
    if (linkColor.a <= 0) return;
    // The underline is 4 units, the thinnest line the interface draws.
    for (const LinkArea& area : lines.Links()) {
        const float bottom = area.area.y + area.area.height;
        const float left = area.area.x;
        const float right = area.area.x + area.area.width;
        list.Add(DrawPolygon{{{left, bottom - 6}, {right, bottom - 6}, {right, bottom - 2}, {left, bottom - 2}},
                             {},
                             nullptr,
                             link,
                             clip});
    }
}

void TextLabel::DrawLine(DrawList& list, const IFont& font, const TextLine& line, Color text, Color link,
                         const Rect& clip) const {
    // Cut the line where links begin and end, so each run has one colour.
    std::vector<std::size_t> cuts{line.begin};
    if (linkColor.a > 0) {
        for (const LinkSpan& span : rich.links) {
            for (const std::size_t cut : {span.begin, span.end}) {
                if (cut > line.begin && cut < line.end) cuts.push_back(cut);
            }
        }
        std::sort(cuts.begin(), cuts.end());
    }
    cuts.push_back(line.end);
    // For a line over offsets 0 to 10 and a link over 3 to 6, the cuts 0, 3, 6 and 10 give three
    // runs. Links that touch add the same cut twice, and the empty run between is skipped.
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const std::size_t begin = cuts[i];
        const std::size_t end = cuts[i + 1];
        if (end <= begin) continue;
        const bool inLink =
            linkColor.a > 0 && std::any_of(rich.links.begin(), rich.links.end(),
                                           [&](const LinkSpan& s) { return begin >= s.begin && end <= s.end; });
        const float x = line.position.x +
                        font.Advance(std::string_view(rich.plain).substr(line.begin, begin - line.begin), fittedSize);
        list.Add(DrawText{
            rich.plain.substr(begin, end - begin), fittedSize, {x, line.position.y}, inLink ? link : text, clip});
    }
}

}  // namespace engine
