#pragma once
// Lays out an object's active children with a rectangle: stacked vertically,
// side by side, or in a grid of equal cells, inside a padding, with spacing
// between them, the block aligned in the free space. Runs in the UI layout
// pass, before the children are resolved; it sets their rectangles, so their
// own anchors and positions are overwritten.
//
//   Place(area, childSizes)   the children's rectangles inside `area`
//   PreferredSize(childSizes) the size the children need, padding included
//
// Vertical and horizontal groups keep each child's own size (its rectangle
// resolved against the group); a grid gives every child `cellSize` and fills
// rows left to right, `columns` per row (0: as many as fit the width).

#include <vector>

#include "common/EnumNames.h"
#include "engine/geometry/Geometry.h"
#include "engine/ui/UiComponent.h"

namespace engine {

enum class LayoutDirection { Vertical, Horizontal, Grid };

// The members by name, for scene files and messages.
constexpr auto EnumNames(LayoutDirection) {
    return common::NameList<LayoutDirection>({{LayoutDirection::Vertical, "Vertical"},
                                              {LayoutDirection::Horizontal, "Horizontal"},
                                              {LayoutDirection::Grid, "Grid"}});
}

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The members by name, for scene files and messages.
constexpr auto EnumNames(ChildAlignment) {
    return common::NameList<ChildAlignment>({{ChildAlignment::UpperLeft, "UpperLeft"},
                                             {ChildAlignment::UpperCenter, "UpperCenter"},
                                             {ChildAlignment::UpperRight, "UpperRight"},
                                             {ChildAlignment::MiddleLeft, "MiddleLeft"},
                                             {ChildAlignment::MiddleCenter, "MiddleCenter"},
                                             {ChildAlignment::MiddleRight, "MiddleRight"},
                                             {ChildAlignment::LowerLeft, "LowerLeft"},
                                             {ChildAlignment::LowerCenter, "LowerCenter"},
                                             {ChildAlignment::LowerRight, "LowerRight"}});
}

struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("left", left);
        v.Field("top", top);
        v.Field("right", right);
        v.Field("bottom", bottom);
    }
};

class LayoutGroup final : public UiComponent {
public:
    LayoutGroup() : UiComponent(UiKind::Layout, Untimed<LayoutGroup>()) {}

    LayoutDirection direction = LayoutDirection::Vertical;
    Padding padding;
    // Between neighbours: x between columns, y between rows; a vertical group
    // uses y, a horizontal one x.
    Vector2 spacing{0, 0};
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    Vector2 cellSize{100, 100};
    int columns = 0;

    std::vector<Rect> Place(const Rect& area, const std::vector<Vector2>& childSizes) const;
    Vector2 PreferredSize(const std::vector<Vector2>& childSizes) const;

    template <class V>
    void Visit(V& v) {
        v.Field("direction", direction);
        v.Field("padding", padding);
        v.Field("spacing", spacing);
        v.Field("childAlignment", childAlignment);
        v.Field("cellSize", cellSize);
        v.Field("columns", columns);
    }

private:
    int GridColumns(float innerWidth, std::size_t count) const;
    // The children's rectangles with the block's top-left at the origin, and the block's size.
    Vector2 Arrange(const std::vector<Vector2>& childSizes, float innerWidth, std::vector<Rect>* rects) const;
};

}  // namespace engine
