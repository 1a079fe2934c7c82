// The memo board: twelve card faces and the card back, sized for a board of
// 3 × 8 cards on the 1080 × 1920 canvas. Every face is a dark motif on the
// light card with one accent colour, so pairs differ by shape before colour.

#include <array>
#include <cmath>
#include <numbers>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Shapes.h"

namespace tools::artwork {

namespace {

constexpr int CardWidth = 312;
constexpr int CardHeight = 176;
constexpr double Radius = 32;
constexpr double CardOutline = 8;
constexpr double Pi = std::numbers::pi;
// The centre is (156, 88). Motifs place x relative to Cx but often give y as a plain picture
// coordinate, so changing CardHeight alone would pull them apart.
constexpr double Cx = CardWidth / 2.0;
constexpr double Cy = CardHeight / 2.0;

// Starts a new sub-path, because cairo_arc would otherwise draw a line from the current point to
// the circle. Several circles can therefore share one path, as in Rain.
void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * Pi);
}

// FillWithOutline keeps the path, so it is cleared here. Without that, the next shape would join
// this one and both would be painted again.
void Fill(cairo_t* cr, Colour colour) {
    FillWithOutline(cr, colour, palette::Base, CardOutline);
    cairo_new_path(cr);
}

// The body spans 4 to 304 across and 4 to 168 down. Half of the 8-wide outline falls outside it,
// reaching 0 and 308, which leaves 4 units at the right and bottom for the shadow. The closing
// Fill leaves an empty path for the motif.
void Face(cairo_t* cr) {
    SoftShadow(cr, [](cairo_t* c) { RoundedRectangle(c, 4, 4, CardWidth - 12, CardHeight - 12, Radius); }, 4, 4, 4,
               0.35);
    RoundedRectangle(cr, 4, 4, CardWidth - 12, CardHeight - 12, Radius);
    Fill(cr, palette::SurfaceLight);
}

void Tree(cairo_t* cr) {
    cairo_rectangle(cr, Cx - 12, 120, 24, 34);
    Fill(cr, Hex(0x8A5A2B));
    for (int tier = 0; tier < 3; ++tier) {
        // The tiers span 22 to 74, 52 to 104 and 82 to 134, so each covers the bottom 22 units of
        // the one above. The last also hides the top of the trunk, which is drawn first.
        const double top = 22 + tier * 30;
        const double half = 34 + tier * 14;
        cairo_move_to(cr, Cx, top);
        cairo_line_to(cr, Cx + half, top + 52);
        cairo_line_to(cr, Cx - half, top + 52);
        cairo_close_path(cr);
        Fill(cr, palette::Success);
    }
}

void Sun(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Twelve rays, 30° apart, are stroked as one path. Their round caps reach in to 44 - 6 = 38,
    // inside the disc's outline edge at 36 + 4 = 40, so the disc drawn afterwards closes the
    // joint.
    for (int ray = 0; ray < 12; ++ray) {
        const double a = ray * Pi / 6;
        cairo_move_to(cr, Cx + std::cos(a) * 44, Cy + std::sin(a) * 44);
        cairo_line_to(cr, Cx + std::cos(a) * 70, Cy + std::sin(a) * 70);
    }
    SetColour(cr, palette::Base);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    Circle(cr, Cx, Cy, 36);
    Fill(cr, palette::Reward);
}

void Mushroom(cairo_t* cr) {
    cairo_move_to(cr, Cx - 22, 96);
    cairo_line_to(cr, Cx + 22, 96);
    cairo_line_to(cr, Cx + 28, 152);
    cairo_line_to(cr, Cx - 28, 152);
    cairo_close_path(cr);
    Fill(cr, palette::SurfaceLight);
    // With y growing downwards, the angles from Pi to 2 * Pi trace the upper half of the circle.
    // The flat edge at y = 100 overlaps the stem's top at 96, so the stem has to be drawn first.
    cairo_arc(cr, Cx, 100, 74, Pi, 2 * Pi);
    cairo_close_path(cr);
    Fill(cr, palette::Danger);
    for (auto [x, y, r] : {std::array{Cx - 36, 74.0, 10.0}, {Cx + 8, 52.0, 12.0}, {Cx + 44, 80.0, 9.0}}) {
        Circle(cr, x, y, r);
        SetColour(cr, palette::SurfaceLight);
        cairo_fill(cr);
    }
}

void Flower(cairo_t* cr) {
    cairo_move_to(cr, Cx, Cy + 20);
    cairo_line_to(cr, Cx, 160);
    SetColour(cr, palette::Base);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Petal centres lie 34 from the middle and 34 from each other, so circles of radius 24
    // overlap. They cover the stem's upper end, and the disc drawn last covers their inner edges.
    for (int petal = 0; petal < 6; ++petal) {
        const double a = petal * Pi / 3;
        Circle(cr, Cx + std::cos(a) * 34, 74 + std::sin(a) * 34, 24);
        Fill(cr, Hex(0xE86FA8));
    }
    Circle(cr, Cx, 74, 20);
    Fill(cr, palette::Reward);
}

void Mountain(cairo_t* cr) {
    cairo_move_to(cr, 46, 152);
    cairo_line_to(cr, 130, 30);
    cairo_line_to(cr, 214, 152);
    cairo_close_path(cr);
    Fill(cr, palette::TextOnLightSecondary);
    cairo_move_to(cr, 150, 152);
    cairo_line_to(cr, 206, 70);
    cairo_line_to(cr, 262, 152);
    cairo_close_path(cr);
    Fill(cr, palette::Surface);
    // The snow cap shares the first mountain's summit, and its corners at y = 70 lie on that
    // mountain's slopes. Moving the peak means moving these points too.
    cairo_move_to(cr, 130, 30);
    cairo_line_to(cr, 158, 70);
    cairo_line_to(cr, 140, 62);
    cairo_line_to(cr, 126, 76);
    cairo_line_to(cr, 112, 60);
    cairo_line_to(cr, 102, 70);
    cairo_close_path(cr);
    Fill(cr, palette::SurfaceLight);
}

void Fish(cairo_t* cr) {
    cairo_move_to(cr, 206, Cy);
    cairo_line_to(cr, 250, Cy - 34);
    cairo_line_to(cr, 250, Cy + 34);
    cairo_close_path(cr);
    Fill(cr, Hex(0x3B8FD9));
    // The body is a circle squashed to a half height of 72 * 0.55, about 40. The scale is undone
    // before Fill, because a stroke made under it would have a thinner outline at top and bottom.
    // The body ends at x = 218 and so covers the tail's tip at 206.
    cairo_save(cr);
    cairo_translate(cr, Cx - 10, Cy);
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, 72, 0, 2 * Pi);
    cairo_restore(cr);
    Fill(cr, Hex(0x3B8FD9));
    Circle(cr, Cx - 46, Cy - 8, 9);
    SetColour(cr, palette::Base);
    cairo_fill(cr);
}

void Leaf(cairo_t* cr) {
    cairo_move_to(cr, Cx - 70, 150);
    cairo_curve_to(cr, Cx - 80, 60, Cx + 10, 20, Cx + 80, 26);
    cairo_curve_to(cr, Cx + 84, 100, Cx + 10, 156, Cx - 70, 150);
    cairo_close_path(cr);
    Fill(cr, palette::Primary);
    // The vein is an open curve, so it is stroked directly: Fill would also paint the area between
    // the curve and its chord.
    cairo_move_to(cr, Cx - 70, 150);
    cairo_curve_to(cr, Cx - 20, 110, Cx + 30, 70, Cx + 70, 36);
    SetColour(cr, palette::Base);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void Rain(cairo_t* cr) {
    for (double x : {Cx - 40, Cx, Cx + 40}) {
        cairo_move_to(cr, x, 110);
        cairo_curve_to(cr, x + 14, 130, x + 12, 150, x, 150);
        cairo_curve_to(cr, x - 12, 150, x - 14, 130, x, 110);
        cairo_close_path(cr);
        Fill(cr, Hex(0x3B8FD9));
    }
    // The cloud is one path of overlapping shapes. Fill would draw outlines through its inside, so
    // the path is stroked first at double width and then filled. The fill hides the inner half and
    // leaves 8 units outside. The bottom at 102 plus 8 reaches 110, where the drops begin.
    Circle(cr, Cx - 44, 72, 30);
    Circle(cr, Cx + 2, 56, 40);
    Circle(cr, Cx + 48, 74, 28);
    cairo_rectangle(cr, Cx - 44, 72, 92, 30);
    SetColour(cr, palette::Base);
    cairo_set_line_width(cr, 2 * CardOutline);
    cairo_stroke_preserve(cr);
    SetColour(cr, palette::SurfaceLight);
    // All four shapes turn the same way, so the winding rule keeps their overlaps filled; the
    // even-odd rule would leave holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    SetColour(cr, Hex(0xB8C2D9));
    Circle(cr, Cx - 44, 72, 30);
    Circle(cr, Cx + 2, 56, 40);
    Circle(cr, Cx + 48, 74, 28);
    cairo_rectangle(cr, Cx - 44, 72, 92, 30);
    cairo_fill(cr);
}

void Moon(cairo_t* cr) {
    // The outer arc runs round the left side, and the inner one returns the opposite way along a
    // smaller circle shifted right and up. Together they enclose a crescent.
    cairo_arc(cr, Cx - 20, Cy, 60, Pi * 0.3, Pi * 1.7);
    cairo_arc_negative(cr, Cx + 4, Cy - 10, 48, Pi * 1.45, Pi * 0.55);
    cairo_close_path(cr);
    Fill(cr, palette::Reward);
    const double sx = Cx + 62, sy = Cy - 20;
    // A five-pointed star: ten corners 36° apart, alternating between radius 30 and 12. Corner 0
    // points straight up, at (218, 38).
    for (int point = 0; point < 10; ++point) {
        const double a = -Pi / 2 + point * Pi / 5;
        const double r = point % 2 == 0 ? 30 : 12;
        if (point == 0) {
            cairo_move_to(cr, sx + std::cos(a) * r, sy + std::sin(a) * r);
        } else {
            cairo_line_to(cr, sx + std::cos(a) * r, sy + std::sin(a) * r);
        }
    }
    cairo_close_path(cr);
    Fill(cr, palette::Reward);
}

void House(cairo_t* cr) {
    cairo_rectangle(cr, Cx - 56, 80, 112, 72);
    Fill(cr, palette::Reward);
    // The roof's base at 86 covers the wall's top edge at 80, and its eaves stand out 20 units on
    // each side.
    cairo_move_to(cr, Cx - 76, 86);
    cairo_line_to(cr, Cx, 24);
    cairo_line_to(cr, Cx + 76, 86);
    cairo_close_path(cr);
    Fill(cr, palette::Danger);
    cairo_rectangle(cr, Cx - 16, 108, 32, 44);
    Fill(cr, Hex(0x8A5A2B));
}

void Boat(cairo_t* cr) {
    cairo_move_to(cr, Cx - 84, 118);
    cairo_line_to(cr, Cx + 84, 118);
    cairo_line_to(cr, Cx + 56, 154);
    cairo_line_to(cr, Cx - 56, 154);
    cairo_close_path(cr);
    Fill(cr, Hex(0x8A5A2B));
    // The sails stand 10 units apart and 10 above the hull. Outlines take 4 from each side, so a
    // gap of 2 stays visible.
    cairo_move_to(cr, Cx + 4, 22);
    cairo_line_to(cr, Cx + 4, 108);
    cairo_line_to(cr, Cx + 70, 108);
    cairo_close_path(cr);
    Fill(cr, palette::SurfaceLight);
    cairo_move_to(cr, Cx - 6, 36);
    cairo_line_to(cr, Cx - 6, 108);
    cairo_line_to(cr, Cx - 56, 108);
    cairo_close_path(cr);
    Fill(cr, palette::Primary);
}

void Apple(cairo_t* cr) {
    cairo_move_to(cr, Cx, 52);
    cairo_curve_to(cr, Cx + 70, 20, Cx + 90, 120, Cx + 20, 156);
    cairo_curve_to(cr, Cx + 8, 162, Cx - 8, 162, Cx - 20, 156);
    cairo_curve_to(cr, Cx - 90, 120, Cx - 70, 20, Cx, 52);
    cairo_close_path(cr);
    Fill(cr, palette::Danger);
    // The stalk starts in the dip where the two mirrored halves of the body meet, and goes on
    // after the body so its foot stays visible.
    cairo_move_to(cr, Cx, 52);
    cairo_curve_to(cr, Cx + 2, 38, Cx + 8, 28, Cx + 16, 20);
    SetColour(cr, palette::Base);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_move_to(cr, Cx + 10, 34);
    cairo_curve_to(cr, Cx + 30, 16, Cx + 50, 22, Cx + 56, 30);
    cairo_curve_to(cr, Cx + 40, 46, Cx + 22, 44, Cx + 10, 34);
    cairo_close_path(cr);
    Fill(cr, palette::Success);
}

// The back: the base colour with an orange rhombus pattern and a light ring,
// the same on every card and unlike any face.
void Back(cairo_t* cr) {
    SoftShadow(cr, [](cairo_t* c) { RoundedRectangle(c, 4, 4, CardWidth - 12, CardHeight - 12, Radius); }, 4, 4, 4,
               0.35);
    RoundedRectangle(cr, 4, 4, CardWidth - 12, CardHeight - 12, Radius);
    FillWithOutline(cr, palette::Surface, palette::Base, CardOutline);
    // Clips to the path that FillWithOutline kept. Using Fill above would leave an empty path, and
    // the clip would then hide the whole pattern. cairo_clip also clears the path for the lines
    // below.
    cairo_clip(cr);
    SetColour(cr, palette::PrimaryPressed);
    // Each step adds two crossing 45° lines, 176 across and 176 down. Starting at k = -4 covers
    // the lower left corner, where that line runs from x = -160 to 16. Parts beyond the card are
    // clipped.
    for (int k = -4; k < 12; ++k) {
        cairo_move_to(cr, k * 40, 0);
        cairo_line_to(cr, k * 40 + 176, CardHeight);
        cairo_move_to(cr, k * 40 + 176, 0);
        cairo_line_to(cr, k * 40, CardHeight);
    }
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The pattern has painted over the inner half of the outline, so the outline is stroked again.
    // The clip must go first, or it would cut off the outer half.
    cairo_reset_clip(cr);
    RoundedRectangle(cr, 4, 4, CardWidth - 12, CardHeight - 12, Radius);
    SetColour(cr, palette::Base);
    cairo_set_line_width(cr, CardOutline);
    cairo_stroke(cr);
    Circle(cr, Cx, Cy, 44);
    FillWithOutline(cr, palette::Primary, palette::Base, CardOutline);
    // Without this the kept disc would be filled again in the base colour together with the dot.
    cairo_new_path(cr);
    Circle(cr, Cx, Cy, 18);
    SetColour(cr, palette::Base);
    cairo_fill(cr);
}

// The name becomes the file name, so it must be unique in the catalogue. The lambda holds just the
// function pointer, and the face is painted before the motif, which relies on it as background.
// With no border, WriteCatalogue writes no metadata file.
void AddCard(Catalogue& catalogue, const char* name, void (*motif)(cairo_t*)) {
    catalogue.Add({std::string("memo/") + name + ".png", CardWidth, CardHeight, std::nullopt, [motif](cairo_t* cr) {
                       Face(cr);
                       motif(cr);
                   }});
}

}  // namespace

void AddMemoCards(Catalogue& catalogue) {
    AddCard(catalogue, "tree", Tree);
    AddCard(catalogue, "sun", Sun);
    AddCard(catalogue, "mushroom", Mushroom);
    AddCard(catalogue, "flower", Flower);
    AddCard(catalogue, "mountain", Mountain);
    AddCard(catalogue, "fish", Fish);
    AddCard(catalogue, "leaf", Leaf);
    AddCard(catalogue, "rain", Rain);
    AddCard(catalogue, "moon", Moon);
    AddCard(catalogue, "house", House);
    AddCard(catalogue, "boat", Boat);
    AddCard(catalogue, "apple", Apple);
    // Added directly, since AddCard would paint a light face under it.
    catalogue.Add({"memo/back.png", CardWidth, CardHeight, std::nullopt, Back});
}

}  // namespace tools::artwork
