/*
 * Parses label markup and lays it out lazily, then draws the lines and answers link queries from
 * the same cached layout. SetText renews the parsed text and marks the layout stale; Layout
 * rebuilds it when the text, style or area differs from what was last used. Link queries never
 * build a layout themselves.
 */
#include "engine/ui/TextLabel.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.horizontal == b.horizontal && a.vertical == b.vertical && a.wrap == b.wrap;
}

}  // namespace

void TextLabel::Awake() {
    // Fields were set straight from the scene file; parse what was read.
    SetText(text);
}

void TextLabel::SetText(std::string value) {
    text = std::move(value);
    // The laidOut test matters on first use: an empty text equals the initial parsedFrom, yet
    // still has to be parsed.
    if (text == parsedFrom && richText == parsedRich && laidOut) return;
    rich = richText ? RichText::Parse(text) : RichText{text, {}};
    parsedFrom = text;
    parsedRich = richText;
    laidOut = false;
}

const IFont* TextLabel::Font() const {
    return Object().World().Services().Get<const IFont>();
}

const TextLayout& TextLabel::Layout(const IFont& font, const Rect& area) {
    // The richText flag is public and can change without SetText, so the parse is checked again
    // here.
    if (text != parsedFrom || richText != parsedRich) SetText(text);
    if (!laidOut || !(area == laidOutArea) || !SameStyle(style, laidOutStyle)) {
        layout = TextLayout::Build(font, rich, style, area);
        laidOut = true;
        laidOutArea = area;
        laidOutStyle = style;
    }
    return layout;
}

std::optional<std::string> TextLabel::LinkAt(Vector2 canvasPoint) const {
    // After a text change there is no link to hit until the next layout.
    if (!laidOut) return std::nullopt;
    return layout.LinkAt(canvasPoint);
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
    // Tested after Layout, so a fully transparent label still has a current layout for link
    // queries.
    if (drawn.a <= 0) return;
    for (const TextLine& line : lines.Lines()) {
        if (line.end == line.begin) continue;
        // Line offsets count into the plain text, not into the markup.
        list.Add(DrawText{rich.plain.substr(line.begin, line.end - line.begin), style.fontSize, line.position, drawn,
                          placement.clip});
    }
}

}  // namespace engine
