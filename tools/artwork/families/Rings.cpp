// The rings of the round timers and the busy indicator: a white band on
// transparency that the image widget fills clockwise and tints. Each is drawn
// at the size it is shown on the reference canvas, because the renderer
// samples pictures at the nearest pixel: a ring stretched from a smaller
// picture shows its pixels as steps along the curve.

#include <numbers>
#include <string>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Palette.h"

namespace tools::artwork {

namespace {

// The band is this share of the ring's diameter.
constexpr double BandShare = 0.14;

void DrawRing(cairo_t* cr, int size) {
    const double centre = size / 2.0;
    const double band = size * BandShare;
    cairo_new_path(cr);
    cairo_arc(cr, centre, centre, centre - band / 2 - 1, 0, 2 * std::numbers::pi);
    cairo_set_line_width(cr, band);
    SetColour(cr, palette::White);
    cairo_stroke(cr);
}

}  // namespace

void AddRings(Catalogue& catalogue) {
    for (const int size : {200, 360}) {
        catalogue.Add({"rings/ring-" + std::to_string(size) + ".png", size, size, std::nullopt,
                       [size](cairo_t* cr) { DrawRing(cr, size); }});
    }
}

}  // namespace tools::artwork
