/*
 * Computes child rectangles in two steps. Arrange lays the children out from (0, 0) and returns
 * the size of their block; Place then shifts the rectangles into the padded area according to the
 * alignment. PreferredSize runs the same Arrange without a rectangle list, so measuring and
 * placing share one set of rules. Nothing is kept between calls.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// 0, 0.5 or 1 along each axis for the alignment's column and row.
Vector2 AlignmentFractions(ChildAlignment alignment) {
    // Relies on the enum being declared row by row in threes: MiddleRight is 5, so column 2 gives
    // 1 and row 1 gives 0.5.
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) / 2.0F, static_cast<float>(index / 3) / 2.0F};
}

}  // namespace

int LayoutGroup::GridColumns(float innerWidth, std::size_t count) const {
    if (columns > 0) return columns;
    if (cellSize.x <= 0) return std::max<int>(1, static_cast<int>(count));
    // N cells have N - 1 gaps, so one spacing is added to the width before dividing: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3.
    const int fit = static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x)));
    return std::max(1, fit);
}

Vector2 LayoutGroup::Arrange(const std::vector<Vector2>& sizes, float innerWidth, std::vector<Rect>* rects) const {
    // Without this, taking back the trailing gap below could give an empty group a negative size.
    if (sizes.empty()) return {0, 0};
    Vector2 block{0, 0};
    switch (direction) {
        case LayoutDirection::Vertical:
            for (const Vector2& size : sizes) {
                if (rects) rects->push_back({0, block.y, size.x, size.y});
                block.x = std::max(block.x, size.x);
                block.y += size.y + spacing.y;
            }
            // Takes back the gap added after the last child.
            block.y -= spacing.y;
            break;
        case LayoutDirection::Horizontal:
            for (const Vector2& size : sizes) {
                if (rects) rects->push_back({block.x, 0, size.x, size.y});
                block.y = std::max(block.y, size.y);
                block.x += size.x + spacing.x;
            }
            block.x -= spacing.x;
            break;
        case LayoutDirection::Grid: {
            const int perRow = GridColumns(innerWidth, sizes.size());
            // Rounds up: 7 cells at 3 per row give 9 / 3 = 3 rows.
            const int rows = static_cast<int>((sizes.size() + static_cast<std::size_t>(perRow) - 1) / static_cast<std::size_t>(perRow));
            // Fewer cells than columns make a narrower block, which is then aligned by its real
            // width.
            const int used = std::min<int>(perRow, static_cast<int>(sizes.size()));
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                const auto column = static_cast<float>(static_cast<int>(i) % perRow);
                const auto row = static_cast<float>(static_cast<int>(i) / perRow);
                if (rects) {
                    rects->push_back({column * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y), cellSize.x, cellSize.y});
                }
            }
            block = {static_cast<float>(used) * (cellSize.x + spacing.x) - spacing.x,
                     static_cast<float>(rows) * (cellSize.y + spacing.y) - spacing.y};
            break;
        }
    }
    return block;
}

std::vector<Rect> LayoutGroup::Place(const Rect& area, const std::vector<Vector2>& childSizes) const {
    const Rect inner{area.x + padding.left, area.y + padding.top, area.width - padding.left - padding.right,
                     area.height - padding.top - padding.bottom};
    std::vector<Rect> rects;
    rects.reserve(childSizes.size());
    const Vector2 block = Arrange(childSizes, inner.width, &rects);
    const Vector2 align = AlignmentFractions(childAlignment);
    // Children larger than the inner area make the free space negative, so a centred block spills
    // over both sides equally.
    const Vector2 origin{inner.x + (inner.width - block.x) * align.x, inner.y + (inner.height - block.y) * align.y};
    for (Rect& rect : rects) {
        // Within a row of a vertical group (or a column of a horizontal one)
        // a narrower child is aligned across the block too.
        if (direction == LayoutDirection::Vertical) rect.x += (block.x - rect.width) * align.x;
        if (direction == LayoutDirection::Horizontal) rect.y += (block.y - rect.height) * align.y;
        rect.x += origin.x;
        rect.y += origin.y;
    }
    return rects;
}

Vector2 LayoutGroup::PreferredSize(const std::vector<Vector2>& childSizes) const {
    // A grid without a fixed column count is as wide as one row of all its cells.
    const Vector2 block = Arrange(childSizes, direction == LayoutDirection::Grid && columns <= 0 ? 1e9F : 0, nullptr);
    return {block.x + padding.left + padding.right, block.y + padding.top + padding.bottom};
}

}  // namespace engine
