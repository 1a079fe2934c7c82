/*
 * Turns a command line into printable marker pages in two steps. ParseSheetArguments checks each
 * option and marker and fills a SheetRequest, so WriteMarkerSheets relies on sizes and IDs that
 * are already in range. The writer runs DrawPage twice for a marker, once onto a page of the
 * shared PDF and once onto an image surface scaled to the asked resolution, which gives both
 * outputs one layout. Lengths are held in PDF points, and millimetres are converted by Points.
 */
#include "tools/markersheet/MarkerSheet.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/ar/MarkerFamily.h"

namespace tools {

// The limits and defaults quoted here are plain text: the limits repeat the checks in
// ParseSheetArguments and the defaults those of SheetRequest, so a change to either needs the same
// change here.
const char* const SheetUsage =
    "Usage: markerplay-marker-sheet [options] ID[=CAPTION] ...\n"
    "Writes one A4 page per marker: OUT.pdf and OUT-ID.png.\n"
    "  --size-mm MM   printed side of the marker's black border (10 to 180, default 100)\n"
    "  --dpi N        resolution of the PNG pages (72 to 600, default 300)\n"
    "  --out OUT      output path without extension (default: markers)\n"
    "  --help         this text\n"
    "Example: markerplay-marker-sheet --size-mm 120 --out sheets/park 0=Memo 1=Quiz 3=\"Złap paczkę\"\n";

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double MillimetresPerInch = 25.4;
constexpr double PageWidth = 210.0 / MillimetresPerInch * PointsPerInch;   // A4, in points
constexpr double PageHeight = 297.0 / MillimetresPerInch * PointsPerInch;
// Counted in UTF-8 bytes, not letters: a Polish letter such as "ł" takes two.
constexpr std::size_t MaxCaptionBytes = 120;

double Points(double millimetres) { return millimetres / MillimetresPerInch * PointsPerInch; }

// Succeeds only when the whole text is the number. from_chars stops at the first character it
// cannot use, so "12mm", or "300.5" read into an int, leaves end short of the text's end and is
// refused; empty text fails with an error code.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

common::Error Refuse(std::string why) { return common::Error(std::move(why)); }

// One deleter serves both handle types below; the overload is picked by the pointer's type.
struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Context = std::unique_ptr<cairo_t, CairoDeleter>;
using Surface = std::unique_ptr<cairo_surface_t, CairoDeleter>;

// Centres the ink rather than the advance width: x_bearing is the gap between the pen position and
// the first ink, so it is taken off again. With a width of 100 and a bearing of 2 the pen starts
// at 245.6 and the ink at 247.6 on the 595.3 point page. y is the baseline, and the font face must
// be selected before the call.
void CentredText(cairo_t* cr, const std::string& text, double size, double y) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, (PageWidth - extents.width) / 2 - extents.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

// Draws one page in points; the caller scales for raster output.
void DrawPage(cairo_t* cr, const SheetMarker& marker, double sideMillimetres) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    const engine::GrayImage bitmap = engine::MarkerFamily::Bitmap(marker.id);
    const double side = Points(sideMillimetres);
    const double cell = side / engine::MarkerFamily::BorderCells;
    // A 100 mm marker starts 55 mm from the left edge and 40 mm from the top; the largest, 180 mm,
    // leaves 15 mm on either side.
    const double left = (PageWidth - side) / 2;
    const double top = Points(40);

    // The whole square goes down in black first, so the loop below only has to add the white
    // cells.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, left, top, side, side);
    cairo_fill(cr);
    // All white cells in one path: filled at once, neighbours show no seams.
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Bitmap cell 1 lies on the square's edge, hence the (x - 1) and (y - 1); row and column 0
    // fall outside the black square and are not drawn.
    for (int y = 1; y <= engine::MarkerFamily::BorderCells; ++y) {
        for (int x = 1; x <= engine::MarkerFamily::BorderCells; ++x) {
            if (bitmap.At(x, y) != 0) cairo_rectangle(cr, left + (x - 1) * cell, top + (y - 1) * cell, cell, cell);
        }
    }
    cairo_fill(cr);

    // A light cutting frame a quiet zone's width (two cells) outside the marker.
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 0.5);
    cairo_rectangle(cr, left - 2 * cell, top - 2 * cell, side + 4 * cell, side + 4 * cell);
    cairo_stroke(cr);

    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Baseline of the caption, 14 mm under the cutting frame. The ID line keeps its place 12 mm
    // lower even when the caption is empty.
    const double below = top + side + 2 * cell + Points(14);
    if (!marker.caption.empty()) CentredText(cr, marker.caption, 28, below);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    char size[32];
    // %g drops trailing zeros, so the page says "100" or "62.5" where std::to_string would print
    // six decimals.
    std::snprintf(size, sizeof size, "%g", sideMillimetres);
    CentredText(cr, "Znacznik " + std::to_string(marker.id) + " · bok " + size + " mm", 14, below + Points(12));
}

// A cairo surface keeps its first error, and a failed creation returns a surface in an error state
// instead of null. One look at the status therefore covers everything done to the surface so far.
common::Result<void> SurfaceWritten(cairo_surface_t* surface, const std::string& path) {
    const cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) return common::Success();
    return common::Error(cairo_status_to_string(status)).InFile(path);
}

}  // namespace

// Reads the arguments left to right and stops at the first one it must refuse. An empty optional
// means help was asked for, which is a success and not an error; a filled one holds at least one
// marker.
common::Result<std::optional<SheetRequest>> ParseSheetArguments(const std::vector<std::string>& arguments) {
    SheetRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Steps i onto the option's value, so the loop does not read that value again as an
        // argument. It takes the next argument whatever it looks like, and gives null when the
        // option came last.
        const auto value = [&]() -> const std::string* { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };
        if (arg == "--help") return std::optional<SheetRequest>();
        if (arg == "--size-mm") {
            const std::string* text = value();
            // Written as !(size >= 10) because from_chars also accepts "nan": every comparison
            // with NaN is false, so a plain size < 10 would let it through.
            if (text == nullptr || !ParseNumber(*text, request.sideMillimetres) || !(request.sideMillimetres >= 10) ||
                request.sideMillimetres > 180) {
                return Refuse("--size-mm needs a size from 10 to 180 millimetres");
            }
        } else if (arg == "--dpi") {
            const std::string* text = value();
            if (text == nullptr || !ParseNumber(*text, request.pngDotsPerInch) || request.pngDotsPerInch < 72 ||
                request.pngDotsPerInch > 600) {
                return Refuse("--dpi needs a whole number from 72 to 600");
            }
        } else if (arg == "--out") {
            const std::string* text = value();
            if (text == nullptr || text->empty()) return Refuse("--out needs a path");
            request.outputStem = *text;
        } else if (arg.starts_with("--")) {
            return Refuse("unknown option " + arg);
        } else {
            // Only the first '=' divides ID from caption, so "3=a=b" is marker 3 with the caption
            // "a=b". Without one, find gives npos and substr returns the whole argument as the ID.
            const auto equals = arg.find('=');
            SheetMarker marker;
            if (!ParseNumber(arg.substr(0, equals), marker.id) || marker.id < 0 ||
                marker.id >= engine::MarkerFamily::Count()) {
                return Refuse("\"" + arg + "\": a marker is ID[=CAPTION] with an ID from 0 to " +
                              std::to_string(engine::MarkerFamily::Count() - 1));
            }
            if (equals != std::string::npos) marker.caption = arg.substr(equals + 1);
            if (marker.caption.size() > MaxCaptionBytes) return Refuse("the caption of marker " + std::to_string(marker.id) + " is too long");
            request.markers.push_back(marker);
        }
    }
    if (request.markers.empty()) return Refuse("no markers given");
    return std::optional<SheetRequest>(std::move(request));
}

common::Result<void> WriteMarkerSheets(const SheetRequest& request) {
    const std::string pdfPath = request.outputStem + ".pdf";
    Surface pdf(cairo_pdf_surface_create(pdfPath.c_str(), PageWidth, PageHeight));
    // Checked before any drawing, so a path that cannot be opened is reported at once.
    MARKERPLAY_TRY(SurfaceWritten(pdf.get(), pdfPath));
    Context pdfContext(cairo_create(pdf.get()));
    for (const SheetMarker& marker : request.markers) {
        DrawPage(pdfContext.get(), marker, request.sideMillimetres);
        cairo_show_page(pdfContext.get());
    }
    // Nothing may be drawn once the surface is finished, so the context is let go first. Finishing
    // writes out the rest of the PDF, and an error in that step shows only in the status read
    // after it, which is why the surface is not simply left to its deleter.
    pdfContext.reset();
    cairo_surface_finish(pdf.get());
    MARKERPLAY_TRY(SurfaceWritten(pdf.get(), pdfPath));

    // Pixels per point. At 300 dpi it is about 4.17, which makes the A4 page 2480 by 3508 pixels
    // after rounding.
    const double scale = request.pngDotsPerInch / PointsPerInch;
    for (const SheetMarker& marker : request.markers) {
        const std::string pngPath = request.outputStem + "-" + std::to_string(marker.id) + ".png";
        Surface png(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(PageWidth * scale)),
                                               static_cast<int>(std::lround(PageHeight * scale))));
        Context cr(cairo_create(png.get()));
        // DrawPage keeps working in points; this transform turns them into pixels.
        cairo_scale(cr.get(), scale, scale);
        DrawPage(cr.get(), marker, request.sideMillimetres);
        cr.reset();
        if (cairo_surface_write_to_png(png.get(), pngPath.c_str()) != CAIRO_STATUS_SUCCESS) {
            // The return ends the run here; the PDF and the PNG pages written earlier stay on
            // disk.
            return common::Error("cannot be written").InFile(pngPath);
        }
    }
    return common::Success();
}

}  // namespace tools
