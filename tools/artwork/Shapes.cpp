/*
 * Builds the paths, shadows and outlines that the picture families share. SoftShadow draws its
 * shape into a separate alpha mask, blurs that in integers and paints the base colour through it,
 * so it has to be called before the shape that lies on top. The other helpers work directly on the
 * caller's context and leave a path or drawing settings behind.
 */
#include "tools/artwork/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tools::artwork {

void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 112 × 152
    // card takes at most 56.
    const double r = std::min({radius, width / 2, height / 2});
    const double quarter = std::numbers::pi / 2;
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    // Earlier paths are kept.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - r, y + r, r, -quarter, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, quarter);
    cairo_arc(cr, x + r, y + height - r, r, quarter, 2 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

namespace {

// One pass of a box blur along rows (step 1) or columns (step = stride) of an
// A8 buffer, in integers so the result never depends on the floating-point unit.
void BoxBlur(std::vector<std::uint8_t>& pixels, int count, int lines, int step, int lineStep, int radius) {
    // The window still needs original values after their pixels have been overwritten, so each
    // line is copied first.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(count));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        const int start = l * lineStep;
        for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = pixels[static_cast<std::size_t>(start + i * step)];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            if (i >= 0 && i < count) sum += line[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < count; ++i) {
            // Pixels beyond the edge count as zero but the divisor stays the full window, so
            // shapes fade towards the border. With radius 2, a lone 255 becomes (255 + 2) / 5 =
            // 51.
            pixels[static_cast<std::size_t>(start + i * step)] = static_cast<std::uint8_t>((sum + window / 2) / window);
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0) sum -= line[static_cast<std::size_t>(leaving)];
            if (entering < count) sum += line[static_cast<std::size_t>(entering)];
        }
    }
}

}  // namespace

void SoftShadow(cairo_t* cr, const std::function<void(cairo_t*)>& path, double dx, double dy, int blur, double alpha) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int width = cairo_image_surface_get_width(target);
    const int height = cairo_image_surface_get_height(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* maskContext = cairo_create(mask);
    // The mask's context starts without the caller's transform, so `path` is measured in mask
    // pixels. The shift must be set before the path is added.
    cairo_translate(maskContext, dx, dy);
    path(maskContext);
    cairo_set_source_rgba(maskContext, 0, 0, 0, 1);
    cairo_fill(maskContext);
    cairo_destroy(maskContext);
    cairo_surface_flush(mask);

    const int stride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    // Three box passes approximate a Gaussian whose reach is `blur`.
    const int radius = std::max(1, blur / 3);
    // A blur of 8 gives radius 2, so three passes spread the edge by 6 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        BoxBlur(pixels, width, height, 1, stride, radius);
        BoxBlur(pixels, height, width, stride, 1, radius);
    }
    std::copy(pixels.begin(), pixels.end(), data);
    // Cairo must be told that its memory was changed directly before the mask is used.
    cairo_surface_mark_dirty(mask);

    SetColour(cr, Colour{palette::Base.r, palette::Base.g, palette::Base.b, alpha});
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_surface_destroy(mask);
}

void FillWithOutline(cairo_t* cr, Colour fill, Colour outline, double outlineWidth) {
    SetColour(cr, fill);
    // Filling first lets the outline cover the fill's edge: a width of 10 lies 5 inside and 5
    // outside.
    cairo_fill_preserve(cr);
    SetColour(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path stays current, so callers start a new one before drawing an unrelated shape.
    cairo_stroke_preserve(cr);
}

}  // namespace tools::artwork
