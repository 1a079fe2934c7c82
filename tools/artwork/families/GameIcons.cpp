// The four game icons. Each has a base-coloured outline so it reads on the
// dark surfaces and on light tiles alike.

#include <cmath>
#include <numbers>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Shapes.h"

namespace tools::artwork {

namespace {

constexpr int IconSize = 256;
constexpr double Outline = 10;

void Card(cairo_t* cr, double cx, double cy, double degrees, Colour face, Colour mark) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * std::numbers::pi / 180);
    RoundedRectangle(cr, -56, -76, 112, 152, 20);
    FillWithOutline(cr, face, palette::Base, Outline);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 26, 0, 2 * std::numbers::pi);
    SetColour(cr, mark);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawMemo(cairo_t* cr) {
    Card(cr, 100, 124, -14, palette::Primary, palette::PrimaryPressed);
    Card(cr, 156, 136, 10, palette::SurfaceLight, palette::Success);
}

void DrawQuiz(cairo_t* cr) {
    // The bubble with its tail at the lower left, as one path so the outline has no seam.
    cairo_new_path(cr);
    const double left = 24, top = 28, right = 232, bottom = 188, r = 36;
    const double quarter = std::numbers::pi / 2;
    cairo_arc(cr, right - r, top + r, r, -quarter, 0);
    cairo_arc(cr, right - r, bottom - r, r, 0, quarter);
    cairo_line_to(cr, 104, bottom);
    cairo_line_to(cr, 56, 236);
    cairo_line_to(cr, 68, bottom);
    cairo_arc(cr, left + r, bottom - r, r, quarter, 2 * quarter);
    cairo_arc(cr, left + r, top + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
    FillWithOutline(cr, palette::SurfaceLight, palette::Base, Outline);
    cairo_new_path(cr);

    // The question mark: a hook, a stem and a dot.
    SetColour(cr, palette::Primary);
    cairo_set_line_width(cr, 22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 128, 80, 30, std::numbers::pi * 1.05, std::numbers::pi * 2.35);
    cairo_line_to(cr, 128, 126);
    cairo_stroke(cr);
    cairo_arc(cr, 128, 160, 13, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
}

void DrawSimonSays(cairo_t* cr) {
    const Colour quadrants[] = {palette::Success, palette::Danger, palette::Reward, palette::Primary};
    const double centre = IconSize / 2.0;
    const double gap = 10;
    for (int i = 0; i < 4; ++i) {
        // Quadrant i spans from -90° + 90° i clockwise; each is pushed out from
        // the centre along its diagonal to leave a gap between them.
        const double start = -std::numbers::pi / 2 + i * std::numbers::pi / 2;
        const double middle = start + std::numbers::pi / 4;
        const double cx = centre + gap * std::cos(middle);
        const double cy = centre + gap * std::sin(middle);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, 104, start, start + std::numbers::pi / 2);
        cairo_close_path(cr);
        FillWithOutline(cr, quadrants[i], palette::Base, Outline);
    }
    cairo_new_path(cr);
    cairo_arc(cr, centre, centre, 34, 0, 2 * std::numbers::pi);
    FillWithOutline(cr, palette::Surface, palette::Base, Outline);
}

void DrawPackage(cairo_t* cr) {
    // The parcel: the lit top-left face in the primary colour, the tape in the reward colour.
    RoundedRectangle(cr, 48, 120, 160, 116, 14);
    FillWithOutline(cr, palette::Primary, palette::Base, Outline);
    cairo_new_path(cr);
    cairo_rectangle(cr, 112, 125, 32, 106);
    SetColour(cr, palette::Reward);
    cairo_fill(cr);
    cairo_rectangle(cr, 53, 124, 150, 18);
    SetColour(cr, palette::PrimaryPressed);
    cairo_fill(cr);
    RoundedRectangle(cr, 48, 120, 160, 116, 14);
    SetColour(cr, palette::Base);
    cairo_set_line_width(cr, Outline);
    cairo_stroke(cr);

    // The arrow pointing down at it.
    cairo_new_path(cr);
    cairo_move_to(cr, 112, 14);
    cairo_line_to(cr, 144, 14);
    cairo_line_to(cr, 144, 58);
    cairo_line_to(cr, 172, 58);
    cairo_line_to(cr, 128, 104);
    cairo_line_to(cr, 84, 58);
    cairo_line_to(cr, 112, 58);
    cairo_close_path(cr);
    FillWithOutline(cr, palette::Success, palette::Base, Outline);
    cairo_new_path(cr);
}

}  // namespace

void AddGameIcons(Catalogue& catalogue) {
    catalogue.Add({"icons/memo.png", IconSize, IconSize, {}, DrawMemo});
    catalogue.Add({"icons/quiz.png", IconSize, IconSize, {}, DrawQuiz});
    catalogue.Add({"icons/simon-says.png", IconSize, IconSize, {}, DrawSimonSays});
    catalogue.Add({"icons/package.png", IconSize, IconSize, {}, DrawPackage});
}

}  // namespace tools::artwork
