/*
 * Rasterises a draw list, in list order, into a coarse grid that remembers the topmost covering
 * command per cell centre, then answers how much of an object is left uncovered. The constructor
 * does all the painting; after it the grid, the owner list and the map of last commands are only
 * read, so queries can come in any order. Commands are compared by their index in the list, which
 * stands for depth: a higher index was drawn later. The result describes the list as it was at
 * construction, and the stored object pointers must still be valid when ancestors are walked.
 */
#include "engine/render/FrameCoverage.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

constexpr float CoveringAlpha = 0.5F;

// Twice the signed area of (o, a, b). Its sign follows the winding, but Barycentric divides two
// such areas, so either winding gives the same weights.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The weights of `p` in the triangle (a, b, c), when it lies inside.
std::optional<Vector3> Barycentric(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float area = Cross(a, b, c);
    // Points on one line span no area, and dividing by it would give no usable weights.
    if (area == 0) return std::nullopt;
    const float wa = Cross(p, b, c) / area;
    const float wb = Cross(p, c, a) / area;
    const float wc = 1.0F - wa - wb;
    // Slightly below zero, so a point on the edge shared by two triangles of a fan is not lost to
    // rounding in both.
    constexpr float Edge = -1e-4F;
    if (wa < Edge || wb < Edge || wc < Edge) return std::nullopt;
    return Vector3{wa, wb, wc};
}

// How opaque the polygon paints `p`; 0 outside it.
float AlphaAt(const DrawPolygon& polygon, Vector2 p) {
    // Without exactly one uv per point the texture is ignored and the colour's alpha decides
    // alone.
    const bool textured = polygon.texture && polygon.uvs.size() == polygon.points.size();
    // Splits the polygon into a fan around point 0, which fits convex outlines; the first triangle
    // holding the point decides.
    for (std::size_t i = 1; i + 1 < polygon.points.size(); ++i) {
        const auto weights = Barycentric(p, polygon.points[0], polygon.points[i], polygon.points[i + 1]);
        if (!weights) continue;
        if (!textured) return polygon.color.a;
        const Vector2 uv{
            weights->x * polygon.uvs[0].x + weights->y * polygon.uvs[i].x + weights->z * polygon.uvs[i + 1].x,
            weights->x * polygon.uvs[0].y + weights->y * polygon.uvs[i].y + weights->z * polygon.uvs[i + 1].y};
        const Texture& texture = *polygon.texture;
        // A uv of 1 would index one past the end: on a texture 64 wide it gives 64, clamped to 63.
        const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(texture.Width())), 0, texture.Width() - 1);
        const int y =
            std::clamp(static_cast<int>(uv.y * static_cast<float>(texture.Height())), 0, texture.Height() - 1);
        // With an opaque colour, a pixel alpha of 128 gives about 0.502 and covers, while 127
        // gives 0.498 and does not.
        return polygon.color.a * static_cast<float>(texture.GetPixel(x, y).a) / 255.0F;
    }
    return 0;
}

Rect Bounds(const std::vector<Vector2>& points) {
    if (points.empty()) return {};
    Vector2 low = points.front();
    Vector2 high = points.front();
    for (const Vector2 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// An object counts as within itself. A null owner is within nothing, so a command without an owner
// hides whatever lies below it.
bool Within(const SceneObject* object, const SceneObject& ancestor) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

}  // namespace

// The sizes round up, so a width of 100 at step 8 gives 13 columns, and never fall below one.
// `top` is sized from `columns` and `rows`, which must stay declared before it.
FrameCoverage::FrameCoverage(const DrawList& list, Vector2 size, float s)
    : step(s),
      columns(std::max(1, static_cast<int>(std::ceil(size.x / s)))),
      rows(std::max(1, static_cast<int>(std::ceil(size.y / s)))),
      top(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), -1),
      owners(list.Owners()) {
    const auto& commands = list.Commands();
    // Gives every command index an owner entry, null where the list recorded none, so lookups by
    // index stay in range.
    owners.resize(commands.size(), nullptr);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Later commands overwrite earlier ones. Text counts here too, although it never covers a
        // point.
        if (owners[i] != nullptr) lastCommand[owners[i]] = static_cast<int>(i);
        Paint(i, commands[i]);
    }
}

// Overwrites whatever the grid held, so it must run in list order for the last covering command to
// win.
void FrameCoverage::Paint(std::size_t index, const DrawCommand& command) {
    Rect area;
    const DrawPolygon* polygon = std::get_if<DrawPolygon>(&command);
    if (polygon != nullptr) {
        area = Bounds(polygon->points).Intersection(polygon->clip);
    } else if (const auto* picture = std::get_if<DrawPicture>(&command)) {
        area = picture->target.Intersection(picture->clip);
    } else {
        return;
    }
    // Only a rough range of cells, cut to the grid; the Contains test below decides each centre
    // exactly.
    const int firstColumn = std::max(0, static_cast<int>(std::floor(area.x / step - 0.5F)));
    const int lastColumn = std::min(columns - 1, static_cast<int>(std::ceil((area.x + area.width) / step)));
    const int firstRow = std::max(0, static_cast<int>(std::floor(area.y / step - 0.5F)));
    const int lastRow = std::min(rows - 1, static_cast<int>(std::ceil((area.y + area.height) / step)));
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const Vector2 p{(static_cast<float>(column) + 0.5F) * step, (static_cast<float>(row) + 0.5F) * step};
            if (!area.Contains(p)) continue;
            if (polygon != nullptr && AlphaAt(*polygon, p) < CoveringAlpha) continue;
            top[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)] =
                static_cast<int>(index);
        }
    }
}

bool FrameCoverage::SeenAt(const SceneObject& object, int last, int column, int row) const {
    const int covering =
        top[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
    // An uncovered point holds -1, which is never above `last`, so it counts as seen, even for an
    // object that drew nothing. That first test also keeps -1 from being used as an index into
    // `owners`.
    return covering <= last || Within(owners[static_cast<std::size_t>(covering)], object);
}

float FrameCoverage::Seen(const SceneObject& object, Rect rect) const {
    const auto found = lastCommand.find(&object);
    const int last = found == lastCommand.end() ? -1 : found->second;
    if (rect.width <= 0 || rect.height <= 0) {
        const Vector2 grid{static_cast<float>(columns) * step, static_cast<float>(rows) * step};
        // Rejecting points off the grid first keeps the truncated indices valid.
        if (rect.x < 0 || rect.y < 0 || rect.x >= grid.x || rect.y >= grid.y) return 0;
        return SeenAt(object, last, static_cast<int>(rect.x / step), static_cast<int>(rect.y / step)) ? 1.0F : 0.0F;
    }
    int points = 0;
    int seen = 0;
    const int firstRow = std::max(0, static_cast<int>(rect.y / step) - 1);
    const int lastRow = std::min(rows - 1, static_cast<int>((rect.y + rect.height) / step) + 1);
    const int firstColumn = std::max(0, static_cast<int>(rect.x / step) - 1);
    const int lastColumn = std::min(columns - 1, static_cast<int>((rect.x + rect.width) / step) + 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        const float y = (static_cast<float>(row) + 0.5F) * step;
        // The far edges are excluded, so rectangles that share an edge never count the same point
        // twice.
        if (y < rect.y || y >= rect.y + rect.height) continue;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const float x = (static_cast<float>(column) + 0.5F) * step;
            if (x < rect.x || x >= rect.x + rect.width) continue;
            ++points;
            if (SeenAt(object, last, column, row)) ++seen;
        }
    }
    // A rectangle off the grid comes here too, and its centre then yields 0. The zero size leads
    // into the branch above, so this recurses only once.
    if (points == 0) {
        // Smaller than the grid: judged at its centre.
        return Seen(object, {rect.x + rect.width / 2, rect.y + rect.height / 2, 0, 0});
    }
    return static_cast<float>(seen) / static_cast<float>(points);
}

}  // namespace engine
