// The application's icon for the browser's home screen: a printed marker on
// the base colour, edge to edge, so that the launcher may crop it to any
// shape (the safe zone is the middle 80 %).

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Shapes.h"

namespace tools::artwork {

namespace {

// Drawn on a 100 × 100 sketch and scaled to each size.
void DrawAppIcon(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 100, 100);
    SetColour(cr, palette::Base);
    cairo_fill(cr);
    // The marker: a light card with a dark border and an off-centre code.
    RoundedRectangle(cr, 22, 22, 56, 56, 8);
    SetColour(cr, palette::SurfaceLight);
    cairo_fill(cr);
    cairo_rectangle(cr, 30, 30, 40, 40);
    SetColour(cr, palette::Base);
    cairo_fill(cr);
    SetColour(cr, palette::Primary);
    for (const auto& [x, y] : {std::pair{36, 36}, {50, 36}, {36, 50}, {56, 56}, {50, 50}}) {
        cairo_rectangle(cr, x, y, 8, 8);
        cairo_fill(cr);
    }
}

Picture AppIcon(const char* file, int size) {
    return {file, size, size, {}, [size](cairo_t* cr) {
                cairo_scale(cr, size / 100.0, size / 100.0);
                DrawAppIcon(cr);
            }};
}

}  // namespace

void AddAppIcons(Catalogue& catalogue) {
    catalogue.Add(AppIcon("app/icon-192.png", 192));
    catalogue.Add(AppIcon("app/icon-512.png", 512));
}

}  // namespace tools::artwork
