// Catch the package: the cardboard faces of the falling boxes and the
// warehouse behind them. The faces are drawn in the cardboard's own colours,
// so the box model shows them untinted (white); the warehouse keeps to the
// palette's dark tones so the panel's labels stay readable over it.

#include <string>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Shapes.h"

namespace tools::artwork {

namespace {

using namespace palette;

constexpr Colour Cardboard = Hex(0xC69262);
constexpr Colour CardboardDark = Hex(0x9C6B40);
constexpr Colour CardboardLight = Hex(0xDDB283);
constexpr Colour Tape = Hex(0xE8CFA3);
constexpr int Face = 256;

// Fibres: faint horizontal streaks, regular so the picture is the same on every run.
void Fibres(cairo_t* cr, int width, int height) {
    SetColour(cr, CardboardLight);
    cairo_set_line_width(cr, 2);
    for (int y = 12; y < height; y += 18) {
        const double shift = (y * 37) % 60;
        cairo_move_to(cr, shift, y);
        cairo_line_to(cr, shift + width * 0.45, y);
        cairo_move_to(cr, shift + width * 0.6, y + 6);
        cairo_line_to(cr, width - 8, y + 6);
    }
    cairo_stroke(cr);
}

void Edges(cairo_t* cr, int width, int height) {
    SetColour(cr, CardboardDark);
    cairo_set_line_width(cr, 12);
    cairo_rectangle(cr, 6, 6, width - 12, height - 12);
    cairo_stroke(cr);
}

// Two "this way up" arrows, the mark every parcel carries.
void UpArrows(cairo_t* cr, double x, double y) {
    SetColour(cr, Base);
    for (int i = 0; i < 2; ++i) {
        const double cx = x + i * 34;
        cairo_move_to(cr, cx, y);
        cairo_line_to(cr, cx + 14, y + 18);
        cairo_line_to(cr, cx + 5, y + 18);
        cairo_line_to(cr, cx + 5, y + 42);
        cairo_line_to(cr, cx - 5, y + 42);
        cairo_line_to(cr, cx - 5, y + 18);
        cairo_line_to(cr, cx - 14, y + 18);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, x - 18, y + 50);
    cairo_line_to(cr, x + 52, y + 50);
    cairo_stroke(cr);
}

void FrontFace(cairo_t* cr) {
    SetColour(cr, Cardboard);
    cairo_paint(cr);
    Fibres(cr, Face, Face);
    SetColour(cr, Tape);
    cairo_rectangle(cr, Face / 2.0 - 26, 0, 52, Face);
    cairo_fill(cr);
    SetColour(cr, CardboardDark);
    cairo_rectangle(cr, Face / 2.0 - 26, 0, 4, Face);
    cairo_rectangle(cr, Face / 2.0 + 22, 0, 4, Face);
    cairo_fill(cr);
    UpArrows(cr, 40, 30);
    // The address label.
    SetColour(cr, White);
    RoundedRectangle(cr, 152, 168, 84, 60, 6);
    cairo_fill(cr);
    SetColour(cr, TextOnLightSecondary);
    for (int line = 0; line < 3; ++line) {
        cairo_rectangle(cr, 162, 180 + line * 14, line == 2 ? 40 : 64, 6);
    }
    cairo_fill(cr);
    Edges(cr, Face, Face);
}

void SideFace(cairo_t* cr) {
    SetColour(cr, CardboardDark);
    cairo_paint(cr);
    SetColour(cr, Cardboard);
    cairo_rectangle(cr, 12, 12, Face - 24, Face - 24);
    cairo_fill(cr);
    Fibres(cr, Face, Face);
    Edges(cr, Face, Face);
}

constexpr int Width = 540;
constexpr int Height = 960;

void Shelf(cairo_t* cr, double y) {
    SetColour(cr, Surface);
    cairo_rectangle(cr, 0, y, Width, 14);
    cairo_fill(cr);
    // Boxes waiting on the shelf, in the wall's tone so they stay behind the game.
    const double widths[] = {70, 52, 90, 60, 76, 48};
    double x = 18;
    for (int i = 0; x < Width - 40; ++i) {
        const double w = widths[i % 6];
        const double h = w * 0.8;
        SetColour(cr, Hex(0x3A3A4A));
        cairo_rectangle(cr, x, y - h, w, h);
        cairo_fill(cr);
        SetColour(cr, Hex(0x4A4858));
        cairo_rectangle(cr, x + w / 2 - 6, y - h, 12, h);
        cairo_fill(cr);
        x += w + 16;
    }
}

void Warehouse(cairo_t* cr) {
    SetColour(cr, Base);
    cairo_paint(cr);
    // Wall panels.
    SetColour(cr, Hex(0x1B2438));
    for (int x = 0; x < Width; x += 90) cairo_rectangle(cr, x, 0, 84, Height);
    cairo_fill(cr);
    // High windows let the daylight in from the upper left.
    for (int i = 0; i < 3; ++i) {
        SetColour(cr, Hex(0x2E3D5E));
        cairo_rectangle(cr, 40 + i * 170, 60, 120, 70);
        cairo_fill(cr);
        SetColour(cr, Base);
        cairo_rectangle(cr, 98 + i * 170, 60, 4, 70);
        cairo_fill(cr);
    }
    // Racks: uprights and shelves.
    SetColour(cr, Surface);
    cairo_rectangle(cr, 8, 200, 12, 560);
    cairo_rectangle(cr, Width - 20, 200, 12, 560);
    cairo_fill(cr);
    Shelf(cr, 340);
    Shelf(cr, 520);
    Shelf(cr, 700);
    // The floor and the conveyor that takes the caught parcels away.
    SetColour(cr, Hex(0x202A40));
    cairo_rectangle(cr, 0, 780, Width, Height - 780);
    cairo_fill(cr);
    SetColour(cr, Surface);
    cairo_rectangle(cr, 0, 850, Width, 40);
    cairo_fill(cr);
    SetColour(cr, Base);
    for (int x = 10; x < Width; x += 36) {
        cairo_arc(cr, x, 870, 9, 0, 6.2832);
        cairo_fill(cr);
    }
    // Hazard stripes along the edge where dropped parcels land.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 900, Width, 16);
    cairo_clip(cr);
    SetColour(cr, Hex(0x8A6A1E));
    for (int x = -20; x < Width; x += 40) {
        cairo_move_to(cr, x, 916);
        cairo_line_to(cr, x + 16, 900);
        cairo_line_to(cr, x + 36, 900);
        cairo_line_to(cr, x + 20, 916);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void AddPackages(Catalogue& catalogue) {
    catalogue.Add({"packages/box-front.png", Face, Face, {}, FrontFace});
    catalogue.Add({"packages/box-side.png", Face, Face, {}, SideFace});
    catalogue.Add({"packages/warehouse.png", Width, Height, {}, Warehouse});
}

}  // namespace tools::artwork
