/*
 * Checks the polygons that FillPolygon returns for partly filled images, in a unit square whose y
 * axis points down. ExpectPoints compares exact outlines, including the order of their points,
 * while Area checks properties that hold whatever the outline. Radial fills are tested for
 * direction and steady growth, linear ones for origin and clamping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Fill.h"

namespace engine {
namespace {

// Shoelace formula: sums the cross products of neighbouring points, with the modulo closing the
// outline from last point to first. The absolute value makes the result independent of winding,
// which differs between clockwise and counter-clockwise sweeps. An empty polygon gives 0.
float Area(const std::vector<Vector2>& polygon) {
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

void ExpectPoints(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    // Ends the helper on a size mismatch, so the loop can't index past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5) << "point " << i;
    }
}

TEST(Fill, RadialSweepsFromTheTopInEitherDirection) {
    // A quarter clockwise from the top covers the top-right quadrant.
    ExpectPoints(FillPolygon(FillMethod::Radial360, FillOrigin::Top, FillDirection::Clockwise, 0.25f),
                 {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}});
    ExpectPoints(FillPolygon(FillMethod::Radial360, FillOrigin::Top, FillDirection::CounterClockwise, 0.25f),
                 {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}});
    // 0.3 clockwise passes the top-right corner and stops on the right edge below the middle.
    const auto point3 = FillPolygon(FillMethod::Radial360, FillOrigin::Top, FillDirection::Clockwise, 0.3f);
    // Centre, top middle, the corner passed, and the end point.
    ASSERT_EQ(point3.size(), 4u);
    EXPECT_NEAR(point3.back().x, 1, 1e-5);
    EXPECT_GT(point3.back().y, 0.5f);
    // Halves cover half the square; the sweep is monotonic in area.
    EXPECT_NEAR(Area(FillPolygon(FillMethod::Radial360, FillOrigin::Left, FillDirection::Clockwise, 0.5f)), 0.5f, 1e-5);
    float previous = 0;
    // Steps of 0.05 catch a sweep that stalls or folds back at a corner; the last step is a full
    // fill, hence an area of 1.
    for (int step = 1; step <= 20; ++step) {
        const float amount = static_cast<float>(step) / 20;
        const float area = Area(FillPolygon(FillMethod::Radial360, FillOrigin::Top, FillDirection::CounterClockwise, amount));
        EXPECT_GT(area, previous) << amount;
        previous = area;
    }
    EXPECT_NEAR(previous, 1, 1e-4);
}

TEST(Fill, LinearFillsGrowFromTheirOriginAndClampTheAmount) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        std::vector<Vector2> expected;
    };
    // A fill from the right or bottom starts at one minus the amount: 0.3 from the right begins at
    // x = 0.7. An amount of 2 clamps to 1, and a full radial fill is the plain square without a
    // centre point.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.3f, {{0, 0}, {0.3f, 0}, {0.3f, 1}, {0, 1}}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.3f, {{0.7f, 0}, {1, 0}, {1, 1}, {0.7f, 1}}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.25f, {{0, 0.75f}, {1, 0.75f}, {1, 1}, {0, 1}}},
        {FillMethod::Vertical, FillOrigin::Top, 2.0f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {FillMethod::Radial360, FillOrigin::Top, 1.0f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    };
    for (const auto& c : cases) ExpectPoints(FillPolygon(c.method, c.origin, FillDirection::Clockwise, c.amount), c.expected);
    // Zero and negative amounts give no polygon at all rather than one of zero area.
    EXPECT_TRUE(FillPolygon(FillMethod::Radial360, FillOrigin::Top, FillDirection::Clockwise, 0).empty());
    EXPECT_TRUE(FillPolygon(FillMethod::Horizontal, FillOrigin::Left, FillDirection::Clockwise, -1).empty());
}

}  // namespace
}  // namespace engine
