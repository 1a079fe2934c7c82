/*
 * Checks two pieces of pure geometry: resolving a rectangle from anchors, offset, size and pivot
 * inside its parent, and fitting a reference canvas into a window. Both are table-driven, and
 * neither needs a world or a UI system.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectLayout.h"

namespace engine {
namespace {

TEST(RectLayout, ResolvesAnchorsOffsetsAndPivotInsideTheParent) {
    const Rect parent{100, 200, 1000, 500};
    struct Case {
        const char* what;
        RectLayout layout;
        Rect expected;
    };
    // Size is the anchor span plus the delta, placed so that the pivot sits at the anchor point
    // plus the offset. For the bottom-right case that is (1100, 700 − 30) minus (50, 60), giving
    // (1050, 610).
    const Case cases[] = {
        {"centred fixed size", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.5f, 0.5f}}, {500, 400, 200, 100}},
        {"stretch", RectLayout::Fill(), parent},
        {"stretch with margins", {{0, 0}, {1, 1}, {0, 0}, {-40, -20}, {0.5f, 0.5f}}, {120, 210, 960, 480}},
        {"top-left pivot at the top-left anchor", {{0, 0}, {0, 0}, {10, 20}, {50, 60}, {0, 0}}, {110, 220, 50, 60}},
        {"bottom-right pivot moved up", {{1, 1}, {1, 1}, {0, -30}, {50, 60}, {1, 1}}, {1050, 610, 50, 60}},
        {"top band", {{0, 0}, {1, 0}, {0, 0}, {0, 80}, {0.5f, 0}}, {100, 200, 1000, 80}},
    };
    for (const auto& c : cases) EXPECT_EQ(RectLayout::Resolve(c.layout, parent), c.expected) << c.what;
}

TEST(CanvasFit, LetterBoxesThePortraitCanvasAndMapsPointsBothWays) {
    const Vector2 reference{1080, 1920};
    struct Case {
        Vector2 window;
        float scale;
        Vector2 offset;
    };
    // The smaller of the two axis ratios wins: 1080 / 1920 = 0.5625 makes the canvas 607.5 wide,
    // leaving (1920 − 607.5) / 2 = 656.25 per side.
    const Case cases[] = {
        {{1080, 1920}, 1, {0, 0}},
        {{540, 960}, 0.5f, {0, 0}},
        {{1920, 1080}, 0.5625f, {656.25f, 0}},   // landscape: bars left and right
        {{1080, 3840}, 1, {0, 960}},             // tall: bars above and below
    };
    for (const auto& c : cases) {
        const auto fit = CanvasFit::For(reference, c.window);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.offset, c.offset);
        const Vector2 p{300, 1500};
        const Vector2 back = fit.ScreenToCanvas(fit.CanvasToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    EXPECT_FLOAT_EQ(CanvasFit::For(reference, {0, 0}).scale, 1);  // a minimised window
}

}  // namespace
}  // namespace engine
