// Nine-patch frames of buttons, cards and popups. They are white so that a
// widget's colour tints them to its role; the corners and the shadow lie
// inside the border, so only flat middle parts stretch.

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Shapes.h"

namespace tools::artwork {

namespace {

constexpr int ButtonRadius = 24;
constexpr int ButtonSize = 96;
// The darker lip under a button's face: the light falls from the top left.
constexpr int ButtonLip = 8;

constexpr int PanelRadius = 32;
constexpr int ShadowBlur = 8;
// Room for the shadow around the body on every side, so the body sits at the
// same place in the picture whichever way the shadow falls.
constexpr int ShadowMargin = 16;
constexpr int PanelBody = 128;
constexpr int PanelSize = PanelBody + 2 * ShadowMargin;
// The shadow's rounded corner reaches past the body's by its drop and blur.
constexpr int PanelBorder = ShadowMargin + PanelRadius + ShadowBlur + 8;

void DrawButton(cairo_t* cr) {
    RoundedRectangle(cr, 0, 0, ButtonSize, ButtonSize, ButtonRadius);
    SetColour(cr, palette::FrameShade);
    cairo_fill(cr);
    RoundedRectangle(cr, 0, 0, ButtonSize, ButtonSize - ButtonLip, ButtonRadius);
    SetColour(cr, palette::White);
    cairo_fill(cr);
}

void DrawPanel(cairo_t* cr, double shadowAlpha, double shadowDrop) {
    const auto body = [](cairo_t* c) { RoundedRectangle(c, ShadowMargin, ShadowMargin, PanelBody, PanelBody, PanelRadius); };
    SoftShadow(cr, body, shadowDrop / 2, shadowDrop, ShadowBlur, shadowAlpha);
    body(cr);
    SetColour(cr, palette::White);
    cairo_fill(cr);
}

}  // namespace

void AddFrames(Catalogue& catalogue) {
    const Border buttonBorder{ButtonRadius + 8, ButtonRadius + 8, ButtonRadius + 8, ButtonRadius + ButtonLip + 8};
    catalogue.Add({"frames/button.png", ButtonSize, ButtonSize, buttonBorder, DrawButton});
    const Border panelBorder{PanelBorder, PanelBorder, PanelBorder, PanelBorder};
    catalogue.Add({"frames/card.png", PanelSize, PanelSize, panelBorder, [](cairo_t* cr) { DrawPanel(cr, 0.35, 4); }});
    catalogue.Add({"frames/popup.png", PanelSize, PanelSize, panelBorder, [](cairo_t* cr) { DrawPanel(cr, 0.55, 6); }});
}

}  // namespace tools::artwork
