/*
 * Checks how a LayoutGroup stacks children vertically, horizontally or in a grid, first as plain
 * arithmetic and then inside a running UI. Place and PreferredSize are called directly with child
 * sizes. The last test builds a canvas tree, steps the world and runs the layout pass, where the
 * group and a ContentSizeFitter on the same object act together.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// One call of Place: the settings that vary, the child sizes, and the rectangles expected in the
// same order. Padding, spacing and cell size are the same for all cases and set in the loop.
struct PlaceCase {
    const char* name;
    LayoutDirection direction;
    ChildAlignment alignment;
    int columns;
    std::vector<Vector2> sizes;
    std::vector<Rect> expected;
};

// A 300 × 200 group at (10, 20) with padding 5/10/15/20 (left, top, right,
// bottom), spacing 4 between columns and 6 between rows, cells of 50 × 30.
TEST(LayoutGroup, PlacesChildrenInsideThePaddingAlignedWithSpacing) {
    // Padding leaves an inner area from (15, 30) of 280 × 170. Vertical stacking puts the second
    // child at 30 + 40 + 6 = 76. Horizontal stacking takes 100 + 4 + 60 = 164, and lower alignment
    // sets each child on the bottom edge by its own height.
    const Rect area{10, 20, 300, 200};
    // Zero columns means as many as fit. Grid cases pass sizes of 1 × 1 to show that cells take
    // cellSize instead. A partly filled last row starts at the block's left edge, as the third
    // cell of the two-column case does at 103, and isn't centred by itself.
    const std::vector<PlaceCase> cases = {
        {"vertical, upper left", LayoutDirection::Vertical, ChildAlignment::UpperLeft, 0, {{100, 40}, {60, 20}},
         {{15, 30, 100, 40}, {15, 76, 60, 20}}},
        {"vertical, middle centre: block and narrower child centred", LayoutDirection::Vertical,
         ChildAlignment::MiddleCenter, 0, {{100, 40}, {60, 20}},
         // inner 280 × 170 at (15, 30); block 100 × 66
         {{15 + 90, 30 + 52, 100, 40}, {15 + 90 + 20, 30 + 52 + 46, 60, 20}}},
        {"horizontal, lower right", LayoutDirection::Horizontal, ChildAlignment::LowerRight, 0, {{100, 40}, {60, 20}},
         {{15 + 280 - 164, 30 + 170 - 40, 100, 40}, {15 + 280 - 60, 30 + 170 - 20, 60, 20}}},
        {"grid, columns that fit the width", LayoutDirection::Grid, ChildAlignment::UpperLeft, 0,
         {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
         // (280 + 4) / 54 → 5 per row
         {{15, 30, 50, 30}, {69, 30, 50, 30}, {123, 30, 50, 30}, {177, 30, 50, 30}, {231, 30, 50, 30},
          {15, 66, 50, 30}}},
        {"grid, two columns, centred", LayoutDirection::Grid, ChildAlignment::UpperCenter, 2, {{1, 1}, {1, 1}, {1, 1}},
         // block 104 wide: starts at 15 + 88
         {{103, 30, 50, 30}, {157, 30, 50, 30}, {103, 66, 50, 30}}},
        {"no children", LayoutDirection::Grid, ChildAlignment::MiddleCenter, 0, {}, {}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutGroup group;
        group.direction = c.direction;
        group.childAlignment = c.alignment;
        group.columns = c.columns;
        group.padding = {5, 10, 15, 20};
        group.spacing = {4, 6};
        group.cellSize = {50, 30};
        EXPECT_EQ(group.Place(area, c.sizes), c.expected);
    }
}

TEST(LayoutGroup, PreferredSizeIsTheBlockPlusPadding) {
    LayoutGroup group;
    group.padding = {5, 10, 15, 20};
    group.spacing = {4, 6};
    // Stacked vertically: the widest child, 100, plus 5 + 15, and 40 + 6 + 20 plus 10 + 20.
    EXPECT_EQ(group.PreferredSize({{100, 40}, {60, 20}}), (Vector2{120, 96}));
    group.direction = LayoutDirection::Grid;
    // PreferredSize gets no area to fit columns into, so the count is fixed here. Two columns and
    // two rows make 104 × 66 before padding.
    group.columns = 2;
    group.cellSize = {50, 30};
    EXPECT_EQ(group.PreferredSize({{1, 1}, {1, 1}, {1, 1}}), (Vector2{124, 96}));
}

// In the layout pass: a scroll list's content grows with its rows, inactive
// rows take no place, and the rows land where the group puts them.
TEST(LayoutGroup, TheLayoutPassPlacesActiveChildrenAndFitsTheContent) {
    // The world is built on the clock and the UI system on the world, so they are declared in this
    // order and destroyed in reverse.
    VirtualClock clock;
    World world{clock, 1};
    UiSystem ui{world};
    Scene& scene = world.CreateScene("Test");
    SceneObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& content = canvas.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    // Anchored along the parent's top edge. The height of 10 is only a starting value that the
    // fitter must replace.
    contentRect.layout = {{0, 0}, {1, 0}, {0, 0}, {0, 10}, {0, 0}};
    auto& group = content.AddComponent<LayoutGroup>();
    group.padding = {8, 8, 8, 8};
    group.spacing = {0, 16};
    group.childAlignment = ChildAlignment::UpperCenter;
    content.AddComponent<ContentSizeFitter>();
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        SceneObject& row = content.CreateChild("Row" + std::to_string(i));
        rows.push_back(&row.AddComponent<RectTransform>());
        rows.back()->layout.sizeDelta = {400, 120};
    }
    // Switching off the middle row shows that it takes neither height nor spacing: the third row
    // lands at 8 + 120 + 16 = 144, right after the first.
    rows[1]->Object().SetActive(false);
    world.Activate(scene);
    clock.Advance(0.016);
    world.Step();
    ui.Layout();

    const float canvasWidth = contentRect.Area().width;
    EXPECT_FLOAT_EQ(contentRect.Area().height, 8 + 120 + 16 + 120 + 8);
    // Left and right padding are equal, so centring in the padded area is the same as centring in
    // the full width.
    EXPECT_EQ(rows[0]->Area(), (Rect{(canvasWidth - 400) / 2, 8, 400, 120}));
    EXPECT_EQ(rows[2]->Area(), (Rect{(canvasWidth - 400) / 2, 8 + 120 + 16, 400, 120}));

    // Repeating the pass without changes must not add offsets or height on top of the earlier
    // result.
    ui.Layout();
    EXPECT_EQ(rows[2]->Area(), (Rect{(canvasWidth - 400) / 2, 8 + 120 + 16, 400, 120})) << "a second pass is stable";
}

}  // namespace
}  // namespace engine
