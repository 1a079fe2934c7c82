/*
 * Checks rotation arithmetic first and then transforms that combine it with position, scale and a
 * parent. Rotations are compared by what they do to vectors, because different angles, and a
 * quaternion and its negative, can mean the same turn. The tree tests neither activate the scene
 * nor step a frame: world values are right as soon as the local ones are set.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "tests/engine/core/Harness.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Allows 1e-4 on each axis, enough for float rounding through sines and cosines. The text tells
// which of several checks in one test failed.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST(Quaternion, EulerAnglesTurnAboutZThenXThenY) {
    // x = 90 alone tips +y onto +z; z = 90 alone turns +x onto +y.
    ExpectNear(Quaternion::Euler({90, 0, 0}) * Vector3{0, 1, 0}, {0, 0, 1}, "x");
    // y = 90 alone turns +z onto +x, which the tree test below relies on for its parent.
    ExpectNear(Quaternion::Euler({0, 90, 0}) * Vector3{0, 0, 1}, {1, 0, 0}, "y");
    ExpectNear(Quaternion::Euler({0, 0, 90}) * Vector3{1, 0, 0}, {0, 1, 0}, "z");
    // z first: +x goes to +y, then x = 90 carries +y to +z.
    ExpectNear(Quaternion::Euler({90, 0, 90}) * Vector3{1, 0, 0}, {0, 0, 1}, "z then x");
    // x first would leave +x alone, then z would give +y: the order shows.
    ExpectNear(Quaternion::Euler({0, 90, 90}) * Vector3{1, 0, 0}, {0, 1, 0}, "z then y");
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // Includes negative angles, angles past 180 and x = 90. At x = 90 the y and z turns share one
    // axis, so the same rotation has many angle triples and the original one need not come back.
    const Vector3 cases[] = {{0, 0, 0},    {-50, 29, 0}, {49, 0, 0},    {10, 20, 30},
                             {0, 0, 270},  {89, 45, 10}, {300, 10, 5},  {90, 30, 0}};
    for (const Vector3& angles : cases) {
        const Quaternion q = Quaternion::Euler(angles);
        const Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Where the three axes end up fixes a rotation completely, so agreement on these probes
        // means the rotations are equal.
        for (const Vector3 probe : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) {
            ExpectNear(back * probe, q * probe, "same rotation after a round trip");
        }
        const Vector3 e = q.EulerAngles();
        // Angles are reported from 0 up to but not including 360, so an input such as -50 has to
        // come back as a positive equivalent.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0F);
            EXPECT_LT(a, 360.0F);
        }
    }
}

TEST(Transform, RotationsComposeDownTheTreeAndConvertBothWays) {
    test::Harness h;
    auto& parent = h.scene.CreateRoot("P");
    parent.GetTransform().localPosition = {1, 2, 3};
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().localScale = {2, 2, 2};
    auto& child = parent.CreateChild("C");
    // Scaling makes this (0, 0, 2), the parent's turn makes it (2, 0, 0), and adding (1, 2, 3)
    // gives the (3, 2, 3) expected below.
    child.GetTransform().localPosition = {0, 0, 1};

    // The parent's +z is world +x, scaled by 2.
    ExpectNear(child.GetTransform().Position(), {3, 2, 3}, "position");
    ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().TransformPoint({0.5F, -1, 2})),
               {0.5F, -1, 2}, "inverse");

    // Sets a world rotation, so the local one has to cancel the parent's 90 degrees about y.
    child.GetTransform().SetEulerAngles({-30, 15, 0});
    ExpectNear(child.GetTransform().Rotation() * Vector3{0, 1, 0}, Quaternion::Euler({-30, 15, 0}) * Vector3{0, 1, 0},
               "a world rotation is kept under a rotated parent");
    ExpectNear(parent.GetTransform().Forward(), {1, 0, 0}, "forward");
}

TEST(Transform, TranslateMovesAlongTheObjectsOwnAxes) {
    test::Harness h;
    auto& object = h.scene.CreateRoot("O");
    object.GetTransform().Translate({0, -2, 0});
    ExpectNear(object.GetTransform().Position(), {0, -2, 0}, "unrotated");
    object.GetTransform().SetLocalRotation(90);
    // A quarter turn about z carries (0, -1, 0) to (1, 0, 0). Added to the earlier (0, -2, 0),
    // that gives (1, -2, 0).
    object.GetTransform().Translate({0, -1, 0});
    ExpectNear(object.GetTransform().Position(), {1, -2, 0}, "turned a quarter: its down is world +x");
}

}  // namespace
