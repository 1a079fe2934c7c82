#pragma once
// A text label: UTF-8 with link tags, laid out in the object's rectangle
// with the UI font. The layout is kept until the text, style or rectangle
// changes, so that link hit tests and drawing agree.
//
// A label with a minFontSize shrinks its type until the text fits its
// rectangle, never below that size; text that is still too tall there is
// drawn from the top, clipped to the rectangle, and moved by ScrollBy (a
// TextScroller on the same object turns drags and the wheel into that).

#include <optional>
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextLabel final : public Graphic {
public:
    TextLabel() : Graphic(Untimed<TextLabel>()) {}
    // The markup as written, link tags included.
    const std::string& Text() const { return text; }
    void SetText(std::string value);
    // The text shown, tags removed.
    const std::string& PlainText() const { return rich.plain; }

    TextStyle style;
    // Whether link tags are read as links or shown as written.
    bool richText = true;
    // The smallest size the type may shrink to; 0 keeps style.fontSize.
    int minFontSize = 0;
    // Links are drawn in this colour and underlined; transparent draws them as the text.
    Color linkColor{0, 0, 0, 0};
    // A link answers taps this high around its line (inside the label), so
    // that a line of small type still makes a target a finger can hit.
    float linkTargetHeight = 0;

    // The size drawn, after shrinking, as of the last layout.
    int FittedFontSize() const { return fittedSize; }
    // Whether the text of the last layout reaches outside the rectangle
    // (wider, or taller, than it), before any scrolling.
    bool Overflows() const { return overflows; }
    // How far the text can scroll: its height past the rectangle's, 0 when it fits.
    float ScrollRange() const { return scrollRange; }
    float ScrollOffset() const { return scrollOffset; }
    // Moves shrunk text that is still too tall by canvas units (positive
    // shows what lies further down), kept inside ScrollRange.
    void ScrollBy(float units);

    // The link under a canvas point, using the layout of the last frame.
    std::optional<std::string> LinkAt(Vector2 canvasPoint) const;
    // Where each link answers taps, as of the last layout.
    std::vector<LinkArea> LinkTargets() const;
    // The same for a window position (a touch's or the mouse's), through the
    // UI system's letter-box fit.
    std::optional<std::string> LinkAtScreenPoint(Vector2 screenPoint) const;
    // Lays the text out for the rectangle (done by Draw and the layout pass).
    const TextLayout& Layout(const IFont& font, const Rect& area);

    void Draw(DrawList& list, const GraphicPlacement& placement) override;

    template <class V>
    void Visit(V& v) {
        VisitGraphic(v);
        v.Field("text", text);
        v.Field("fontSize", style.fontSize);
        v.Field("horizontalAlignment", style.horizontal);
        v.Field("verticalAlignment", style.vertical);
        v.Field("wrap", style.wrap);
        v.Field("richText", richText);
        v.Field("minFontSize", minFontSize);
        v.Field("linkColor", linkColor);
        v.Field("linkTargetHeight", linkTargetHeight);
    }

protected:
    void Awake() override;

private:
    const IFont* Font() const;
    TextLayout Fit(const IFont& font, const Rect& area);
    void DrawLine(DrawList& list, const IFont& font, const TextLine& line, Color text, Color link,
                  const Rect& clip) const;

    std::string text;
    RichText rich;
    std::string parsedFrom;
    bool parsedRich = true;
    TextLayout layout;
    bool laidOut = false;
    Rect laidOutArea;
    TextStyle laidOutStyle;
    int laidOutMinimum = 0;
    float laidOutOffset = 0;
    int fittedSize = 0;
    bool overflows = false;
    float scrollRange = 0;
    float scrollOffset = 0;
};

}  // namespace engine
