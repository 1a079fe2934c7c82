// The landscapes behind the panels and the small marks the game screens use.
//
// The landscapes are silhouettes along the bottom on transparency: the sky is
// the background's solid colour, and in the camera view the camera picture
// shows above the play-mode hills. They keep to the palette's dark tones so
// white text stays readable over them. Drawn at the size they are shown on
// the reference canvas (1080 × 1000), since a software renderer pays dearly
// for stretching a picture every frame.

#include <cmath>
#include <numbers>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Shapes.h"

namespace tools::artwork {

namespace {

// The shapes are laid out on a 540 × 600 sketch and scaled to the picture.
constexpr int LandscapeWidth = 540;
constexpr int LandscapeHeight = 600;
constexpr int PictureWidth = 1080;
constexpr int PictureHeight = 1000;

// Draws a landscape sketch scaled to the full picture.
Picture Landscape(const char* file, void (*sketch)(cairo_t*)) {
    return {file, PictureWidth, PictureHeight, {}, [sketch](cairo_t* cr) {
                cairo_scale(cr, static_cast<double>(PictureWidth) / LandscapeWidth,
                            static_cast<double>(PictureHeight) / LandscapeHeight);
                sketch(cr);
            }};
}

// Tones between the base and the surface colours, darkest last (nearest).
constexpr Colour FarHills = Hex(0x232C46);
constexpr Colour MiddleHills = Hex(0x1D253B);
constexpr Colour NearHills = Hex(0x171E30);
constexpr Colour Path = Hex(0x2C3652);
constexpr Colour DarkGreen = Hex(0x1B3D36);
constexpr Colour DeepGreen = Hex(0x14302B);

// A band of hills: a sine ridge at `baseline` with the given swell and
// waves across the width, filled down to the bottom.
void Hills(cairo_t* cr, double baseline, double swell, double waves, double phase, Colour colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, LandscapeHeight);
    for (int x = 0; x <= LandscapeWidth; x += 6) {
        const double t = static_cast<double>(x) / LandscapeWidth;
        cairo_line_to(cr, x, baseline - swell * std::sin(2 * std::numbers::pi * waves * t + phase));
    }
    cairo_line_to(cr, LandscapeWidth, LandscapeHeight);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// A round tree: trunk and crown, lit from the top left.
void RoundTree(cairo_t* cr, double x, double ground, double size, Colour crown) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - size * 0.08, ground - size * 0.9, size * 0.16, size * 0.9);
    SetColour(cr, NearHills);
    cairo_fill(cr);
    cairo_arc(cr, x, ground - size, size * 0.42, 0, 2 * std::numbers::pi);
    SetColour(cr, crown);
    cairo_fill(cr);
}

// A pointed tree in three tiers.
void PineTree(cairo_t* cr, double x, double ground, double size, Colour colour) {
    SetColour(cr, colour);
    for (int tier = 0; tier < 3; ++tier) {
        const double bottom = ground - tier * size * 0.28;
        const double half = size * (0.34 - tier * 0.08);
        cairo_new_path(cr);
        cairo_move_to(cr, x - half, bottom);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x, bottom - size * 0.5);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// A path winding from the bottom edge up into the hills.
void WindingPath(cairo_t* cr, double topX, double topY) {
    cairo_new_path(cr);
    cairo_move_to(cr, 180, LandscapeHeight);
    cairo_curve_to(cr, 250, 520, 130, 460, topX - 6, topY);
    cairo_line_to(cr, topX + 6, topY);
    cairo_curve_to(cr, 200, 460, 360, 520, 330, LandscapeHeight);
    cairo_close_path(cr);
    SetColour(cr, Path);
    cairo_fill(cr);
}

void DrawDefault(cairo_t* cr) {
    Hills(cr, 300, 40, 1.2, 0.6, FarHills);
    Hills(cr, 390, 34, 1.6, 2.1, MiddleHills);
    RoundTree(cr, 80, 372, 70, DeepGreen);
    RoundTree(cr, 455, 392, 56, DeepGreen);
    Hills(cr, 470, 26, 1.0, 4.0, NearHills);
    WindingPath(cr, 232, 400);
}

void DrawPlaymode(cairo_t* cr) {
    // The sun setting in a dip of the far hills, between two pines, a full
    // disc in the reward colour. The picture's top edge lies at 920 of the
    // canvas's 1920 units, so the disc's top (sketch y 284) is at 1393, clear
    // of the main menu's last button (1368) and the START button (1376).
    // The sketch is stretched more across than down; undo that here, so the
    // sun comes out round.
    cairo_save(cr);
    cairo_translate(cr, 464, 322);
    cairo_scale(
        cr, 1,
        (static_cast<double>(PictureWidth) / LandscapeWidth) / (static_cast<double>(PictureHeight) / LandscapeHeight));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 32, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    SetColour(cr, palette::Reward);
    cairo_fill(cr);
    Hills(cr, 300, 56, 2.0, 0.2, FarHills);
    Hills(cr, 380, 44, 2.6, 1.4, DarkGreen);
    for (int i = 0; i < 7; ++i) {
        const double x = 30 + i * 78 + (i % 2) * 14;
        PineTree(cr, x, 420 - (i % 3) * 14, 90 - (i % 2) * 22, DeepGreen);
    }
    Hills(cr, 480, 30, 1.4, 3.2, NearHills);
    WindingPath(cr, 270, 430);
}

void DrawGameMode(cairo_t* cr) {
    // Sharp peaks far away, a forest edge in front: the arena of a game.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, LandscapeHeight);
    const double peaks[][2] = {{0, 330}, {70, 220}, {150, 300}, {250, 160}, {340, 280}, {430, 200}, {540, 300}};
    for (const auto& peak : peaks) cairo_line_to(cr, peak[0], peak[1]);
    cairo_line_to(cr, LandscapeWidth, LandscapeHeight);
    cairo_close_path(cr);
    SetColour(cr, FarHills);
    cairo_fill(cr);
    // Snow caps catch the light from the top left.
    SetColour(cr, Hex(0xB8C2D9, 0.35));
    const double caps[][3] = {{70, 220, 26}, {250, 160, 34}, {430, 200, 28}};
    for (const auto& cap : caps) {
        cairo_new_path(cr);
        cairo_move_to(cr, cap[0], cap[1]);
        cairo_line_to(cr, cap[0] + cap[2] * 0.9, cap[1] + cap[2]);
        cairo_line_to(cr, cap[0] - cap[2] * 0.9, cap[1] + cap[2]);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    Hills(cr, 420, 30, 1.8, 0.9, MiddleHills);
    for (int i = 0; i < 9; ++i) PineTree(cr, 20 + i * 62, 470 - (i % 2) * 10, 80, NearHills);
    Hills(cr, 520, 20, 1.2, 2.5, NearHills);
}

constexpr int MarkSize = 96;

// A heart: one life in Catch the package.
void DrawLife(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 48, 84);
    cairo_curve_to(cr, 10, 58, 6, 34, 14, 22);
    cairo_curve_to(cr, 24, 8, 44, 10, 48, 28);
    cairo_curve_to(cr, 52, 10, 72, 8, 82, 22);
    cairo_curve_to(cr, 90, 34, 86, 58, 48, 84);
    cairo_close_path(cr);
    FillWithOutline(cr, palette::Danger, palette::White, 6);
}

// A cross in a disc: the mark of a wrong answer, so colour is not the only sign.
void DrawWrong(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 48, 48, 42, 0, 2 * std::numbers::pi);
    FillWithOutline(cr, palette::Danger, palette::White, 6);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 32, 32);
    cairo_line_to(cr, 64, 64);
    cairo_move_to(cr, 64, 32);
    cairo_line_to(cr, 32, 64);
    SetColour(cr, palette::White);
    cairo_stroke(cr);
}

}  // namespace

void AddBackgrounds(Catalogue& catalogue) {
    catalogue.Add(Landscape("backgrounds/default.png", DrawDefault));
    catalogue.Add(Landscape("backgrounds/playmode.png", DrawPlaymode));
    catalogue.Add(Landscape("backgrounds/gamemode.png", DrawGameMode));
    catalogue.Add({"marks/life.png", MarkSize, MarkSize, {}, DrawLife});
    catalogue.Add({"marks/wrong.png", MarkSize, MarkSize, {}, DrawWrong});
}

}  // namespace tools::artwork
