#pragma once
// A text label: UTF-8 with link tags, laid out in the object's rectangle
// with the UI font. The layout is kept until the text, style or rectangle
// changes, so that link hit tests and drawing agree.

#include <optional>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextLabel final : public Graphic {
public:
    // The markup as written, link tags included.
    const std::string& Text() const { return text; }
    void SetText(std::string value);
    // The text shown, tags removed.
    const std::string& PlainText() const { return rich.plain; }

    TextStyle style;
    // Whether link tags are read as links or shown as written.
    bool richText = true;

    // The link under a canvas point, using the layout of the last frame.
    std::optional<std::string> LinkAt(Vector2 canvasPoint) const;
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
    }

protected:
    void Awake() override;

private:
    const IFont* Font() const;

    std::string text;
    RichText rich;
    std::string parsedFrom;
    bool parsedRich = true;
    TextLayout layout;
    bool laidOut = false;
    Rect laidOutArea;
    TextStyle laidOutStyle;
};

}  // namespace engine
