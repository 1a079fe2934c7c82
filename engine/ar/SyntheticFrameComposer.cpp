/*
 * Compose() works in two layers: DrawScene() paints background, markers and blur into a still
 * picture, then noise is added to a copy of it. The still picture is redrawn only when SameScene()
 * sees a difference. Backgrounds and marker bitmaps are cached in maps that are not trimmed, and
 * references into them stay valid as more entries are added. Randomness comes only from seeds in
 * the view, so equal views give equal pictures.
 */
#include "engine/ar/SyntheticFrameComposer.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/ar/MarkerFamily.h"

namespace engine {

namespace {

constexpr int SamplesPerAxis = 4;  // supersampling gives the edges sub-pixel truth

std::uint8_t ClampGrey(double value) {
    // Clamping comes before the narrowing cast: 262 becomes 255, where the cast alone would wrap
    // it to 6.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

GrayImage Clutter(int width, int height, std::uint32_t seed) {
    GrayImage image(width, height, 128);
    if (seed == 0) return image;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grey(30, 225);
    std::uniform_int_distribution<int> x(0, width - 1);
    std::uniform_int_distribution<int> y(0, height - 1);
    const int shortSide = std::min(width, height);
    // These are half extents: a 640 by 480 frame gets 122 shapes reaching 13 to 82 pixels from
    // their centres. The added 1 keeps the divisions by rx and ry below from dividing by zero on
    // tiny frames.
    std::uniform_int_distribution<int> extent(shortSide / 40 + 1, shortSide / 6 + 2);
    const int shapes = width * height / 2500;
    for (int i = 0; i < shapes; ++i) {
        // The order of these draws is part of what a seed means; reordering them changes the
        // background of every nonzero seed.
        const int cx = x(random);
        const int cy = y(random);
        const int rx = extent(random);
        const int ry = extent(random);
        const auto value = static_cast<std::uint8_t>(grey(random));
        const bool disc = (random() & 1U) != 0;
        for (int py = std::max(0, cy - ry); py < std::min(height, cy + ry); ++py) {
            for (int px = std::max(0, cx - rx); px < std::min(width, cx + rx); ++px) {
                const double dx = static_cast<double>(px - cx) / rx;
                const double dy = static_cast<double>(py - cy) / ry;
                if (!disc || dx * dx + dy * dy <= 1.0) image.At(px, py) = value;
            }
        }
    }
    return image;
}

// Works backwards from the frame: each sample point is mapped into marker space to look up its
// cell, so perspective leaves no holes. The bitmap includes the quiet zone, one cell wider on each
// side than the unit square that the corners span.
void DrawMarker(GrayImage& frame, const GrayImage& bitmap, const Quad& corners) {
    const Homography toFrame = Homography::UnitSquareTo(corners);
    const Homography toMarker = toFrame.Inverse();
    // The quiet zone lies one cell outside the black border.
    const double cell = 1.0 / MarkerFamily::BorderCells;
    const Quad outer{toFrame.Map({-cell, -cell}), toFrame.Map({1 + cell, -cell}), toFrame.Map({1 + cell, 1 + cell}),
                     toFrame.Map({-cell, 1 + cell})};
    const PixelRect bounds = BoundsOf(outer);
    const int x0 = std::max(0, bounds.x);
    const int x1 = std::min(frame.width - 1, bounds.x + bounds.width - 1);
    const int y0 = std::max(0, bounds.y);
    const int y1 = std::min(frame.height - 1, bounds.y + bounds.height - 1);
    const int cells = bitmap.width;
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            int covered = 0;
            int sum = 0;
            for (int sy = 0; sy < SamplesPerAxis; ++sy) {
                for (int sx = 0; sx < SamplesPerAxis; ++sx) {
                    // Pixel centres lie on whole coordinates, so pixel 10 is sampled at 9.625,
                    // 9.875, 10.125 and 10.375.
                    const Point2 sample{px - 0.5 + (sx + 0.5) / SamplesPerAxis, py - 0.5 + (sy + 0.5) / SamplesPerAxis};
                    const Point2 uv = toMarker.Map(sample);
                    // A point just left of the border floors to -1 and becomes column 0, the quiet
                    // zone. A plain cast would round towards zero and put it in the border cell.
                    const int cx = static_cast<int>(std::floor(uv.x * MarkerFamily::BorderCells)) + 1;
                    const int cy = static_cast<int>(std::floor(uv.y * MarkerFamily::BorderCells)) + 1;
                    if (cx < 0 || cy < 0 || cx >= cells || cy >= cells) continue;
                    ++covered;
                    sum += bitmap.At(cx, cy);
                }
            }
            if (covered == 0) continue;
            const int uncovered = SamplesPerAxis * SamplesPerAxis - covered;
            // Uncovered samples count as what was there before: 12 black samples over a grey of
            // 128 give (0 + 4 * 128) / 16 = 32.
            frame.At(px, py) = static_cast<std::uint8_t>((sum + uncovered * frame.At(px, py)) / (SamplesPerAxis * SamplesPerAxis));
        }
    }
}

// One pass of a running-sum box filter along rows (or columns, when transposed).
void BoxPass(const GrayImage& in, GrayImage& out, int radius, bool alongColumns) {
    const int lines = alongColumns ? in.width : in.height;
    const int length = alongColumns ? in.height : in.width;
    auto at = [&](const GrayImage& image, int line, int i) {
        return alongColumns ? image.At(line, i) : image.At(i, line);
    };
    for (int line = 0; line < lines; ++line) {
        int sum = 0;
        // Positions beyond the ends repeat the edge pixel, so the window always holds 2 * radius +
        // 1 values and borders do not darken.
        for (int i = -radius; i <= radius; ++i) sum += at(in, line, std::clamp(i, 0, length - 1));
        for (int i = 0; i < length; ++i) {
            const auto value = static_cast<std::uint8_t>(sum / (2 * radius + 1));
            if (alongColumns) out.At(line, i) = value; else out.At(i, line) = value;
            // Slides the window from i to i + 1. The pixel leaving it is read after its own output
            // was written, so in and out must be different images.
            sum += at(in, line, std::min(i + radius + 1, length - 1)) - at(in, line, std::max(i - radius, 0));
        }
    }
}

void Blur(GrayImage& image, int radius) {
    GrayImage scratch(image.width, image.height);
    for (int pass = 0; pass < 3; ++pass) {
        // Rows go into scratch and columns come back, so each pass ends with its result in image.
        BoxPass(image, scratch, radius, false);
        BoxPass(scratch, image, radius, true);
    }
}

void AddNoise(GrayImage& image, double sigma, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, sigma);
    for (std::uint8_t& value : image.pixels) value = ClampGrey(value + noise(random));
}

}  // namespace

GrayImage SyntheticFrameComposer::Compose(const SyntheticView& view) {
    // Returning here also keeps Clutter() from building distributions with an upper bound of -1.
    if (view.width <= 0 || view.height <= 0) return {};
    if (!lastScene || !SameScene(*lastScene, view)) {
        stillPicture = DrawScene(view);
        lastScene = view;
    }
    GrayImage frame = stillPicture;
    if (view.noiseSigma > 0) AddNoise(frame, view.noiseSigma, view.noiseSeed);
    return frame;
}

GrayImage SyntheticFrameComposer::DrawScene(const SyntheticView& view) {
    // This is a copy; drawing on the cached background would leave old markers in later scenes.
    GrayImage frame = Background(view.width, view.height, view.backgroundSeed);
    for (const MarkerPlacement& marker : view.markers) {
        const GrayImage& bitmap = Bitmap(marker.id);
        // Markers are drawn in list order, so a later one covers an earlier one where they
        // overlap.
        if (!bitmap.Empty()) DrawMarker(frame, bitmap, marker.corners);
    }
    // Blurring comes last so that marker edges soften together with the background.
    if (view.blurRadius > 0) Blur(frame, view.blurRadius);
    return frame;
}

bool SyntheticFrameComposer::SameScene(const SyntheticView& a, const SyntheticView& b) {
    // Noise settings are left out because they do not affect the still picture. A new view field
    // that does must be compared here, or Compose() will return a stale picture.
    return a.width == b.width && a.height == b.height && a.backgroundSeed == b.backgroundSeed &&
           a.markers == b.markers && a.blurRadius == b.blurRadius;
}

const GrayImage& SyntheticFrameComposer::Background(int width, int height, std::uint32_t seed) {
    const auto key = std::make_tuple(width, height, seed);
    auto found = backgrounds.find(key);
    if (found == backgrounds.end()) found = backgrounds.emplace(key, Clutter(width, height, seed)).first;
    return found->second;
}

const GrayImage& SyntheticFrameComposer::Bitmap(int id) {
    auto found = bitmaps.find(id);
    if (found == bitmaps.end()) found = bitmaps.emplace(id, MarkerFamily::Bitmap(id)).first;
    return found->second;
}

}  // namespace engine
