// The nine Simon Says buttons: a white rounded tile with a dark symbol. The
// tile takes the button's colour from its colour set (white multiplies to the
// tint), the symbol stays dark, so the buttons differ by place, colour and
// shape.

#include <cmath>
#include <numbers>
#include <string>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Shapes.h"

namespace tools::artwork {

namespace {

// Registers nine square button pictures, each painted by Tile: shadow, white tile, then the symbol
// chosen by its index. Symbol's cases only build a path around the centre C, and the shared code
// after the switch fills it in one colour. A new symbol therefore needs just its path, closed and
// suited to the winding rule.
constexpr int Size = 304;
constexpr double C = Size / 2.0;
constexpr double Pi = std::numbers::pi;

// The turn is the angle of the first corner: -Pi / 2 stands the triangle on its base, and 0 puts
// the four corners on the axes, which gives a diamond.
void Polygon(cairo_t* cr, int corners, double radius, double turn) {
    for (int i = 0; i < corners; ++i) {
        const double a = turn + 2 * Pi * i / corners;
        if (i == 0) {
            cairo_move_to(cr, C + radius * std::cos(a), C + radius * std::sin(a));
        } else {
            cairo_line_to(cr, C + radius * std::cos(a), C + radius * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void Star(cairo_t* cr) {
    for (int i = 0; i < 10; ++i) {
        const double a = -Pi / 2 + i * Pi / 5;
        const double r = i % 2 == 0 ? 72 : 30;
        if (i == 0) {
            cairo_move_to(cr, C + r * std::cos(a), C + r * std::sin(a));
        } else {
            cairo_line_to(cr, C + r * std::cos(a), C + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void Symbol(cairo_t* cr, int index) {
    switch (index) {
        case 0: cairo_arc(cr, C, C, 60, 0, 2 * Pi); break;
        case 1: Polygon(cr, 3, 70, -Pi / 2); break;
        case 2: cairo_rectangle(cr, C - 54, C - 54, 108, 108); break;
        case 3: Polygon(cr, 4, 70, 0); break;
        case 4: Star(cr); break;
        case 5: Polygon(cr, 6, 64, 0); break;
        case 6:
            // The bars overlap in the middle; both run the same way, so the winding rule fills the
            // crossing.
            cairo_rectangle(cr, C - 20, C - 66, 40, 132);
            cairo_rectangle(cr, C - 66, C - 20, 132, 40);
            break;
        case 7:
            cairo_move_to(cr, C, C + 62);
            cairo_curve_to(cr, C - 90, C, C - 50, C - 80, C, C - 34);
            cairo_curve_to(cr, C + 50, C - 80, C + 90, C, C, C + 62);
            cairo_close_path(cr);
            break;
        default:
            cairo_arc(cr, C, C, 62, 0, 2 * Pi);
            cairo_new_sub_path(cr);
            // The inner circle runs against the outer one, so the windings cancel to zero and the
            // middle stays open as a ring.
            cairo_arc_negative(cr, C, C, 34, 2 * Pi, 0);
            break;
    }
    SetColour(cr, palette::Base);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

void Tile(cairo_t* cr, int index) {
    SoftShadow(cr, [](cairo_t* c) { RoundedRectangle(c, 6, 6, Size - 16, Size - 16, 24); }, 5, 5, 5, 0.35);
    RoundedRectangle(cr, 6, 6, Size - 16, Size - 16, 24);
    FillWithOutline(cr, palette::White, palette::Base, 8);
    // Clears the tile's outline, which would otherwise be filled dark along with the symbol.
    cairo_new_path(cr);
    Symbol(cr, index);
}

}  // namespace

void AddSimonButtons(Catalogue& catalogue) {
    for (int index = 0; index < 9; ++index) {
        // File names count from 1: index 0, the disc, is button-1.png and index 8, the ring, is
        // button-9.png.
        catalogue.Add({"simon-says/button-" + std::to_string(index + 1) + ".png", Size, Size, std::nullopt,
                       [index](cairo_t* cr) { Tile(cr, index); }});
    }
}

}  // namespace tools::artwork
