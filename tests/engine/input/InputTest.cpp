#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;

std::optional<TouchPhase> PhaseOf(const Input& input, std::int64_t finger) {
    for (const Touch& touch : input.Touches()) {
        if (touch.fingerId == finger) return touch.phase;
    }
    return std::nullopt;
}

TEST(Input, TouchPhasesAcrossFrames) {
    Input input;
    // Frame 1: finger 1 goes down; finger 2 goes down and up before the frame runs.
    input.BeginFrame();
    input.SetTouch({1, TouchPhase::Began, {10, 10}});
    input.SetTouch({1, TouchPhase::Moved, {12, 10}});
    input.SetTouch({2, TouchPhase::Began, {50, 50}});
    input.SetTouch({2, TouchPhase::Ended, {51, 50}});
    EXPECT_EQ(PhaseOf(input, 1), TouchPhase::Began) << "moving in the frame it began keeps Began";
    EXPECT_EQ(PhaseOf(input, 2), TouchPhase::Began) << "a quick tap is seen beginning";
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_FLOAT_EQ(input.Touches()[0].position.x, 12);

    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, 1), TouchPhase::Stationary);
    EXPECT_EQ(PhaseOf(input, 2), TouchPhase::Ended) << "and ends in the next frame";
    EXPECT_FLOAT_EQ(input.Touches()[1].position.x, 51);

    input.BeginFrame();
    input.SetTouch({1, TouchPhase::Moved, {20, 10}});
    EXPECT_EQ(PhaseOf(input, 1), TouchPhase::Moved);
    EXPECT_EQ(PhaseOf(input, 2), std::nullopt);
    EXPECT_EQ(input.TouchCount(), 1);

    input.BeginFrame();
    input.SetTouch({1, TouchPhase::Canceled, {20, 10}});
    EXPECT_EQ(PhaseOf(input, 1), TouchPhase::Canceled);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    // Lifted so fast that only its end arrived.
    input.SetTouch({3, TouchPhase::Ended, {5, 5}});
    EXPECT_EQ(PhaseOf(input, 3), TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, 3), TouchPhase::Ended);
}

TEST(Input, TheLeftButtonIsOneTouchOnlyWhenAsked) {
    Input input;
    input.MoveMouse({5, 6});
    input.PressMouse(engine::MouseButton::Left);
    EXPECT_EQ(input.TouchCount(), 0) << "off by default";
    input.ReleaseMouse(engine::MouseButton::Left);

    input.SetMouseAsTouch(true);
    input.BeginFrame();
    input.PressMouse(engine::MouseButton::Right);
    EXPECT_EQ(input.TouchCount(), 0);
    input.PressMouse(engine::MouseButton::Left);
    input.ReleaseMouse(engine::MouseButton::Left);
    EXPECT_EQ(PhaseOf(input, Input::MouseFingerId), TouchPhase::Began) << "a click within one frame";
    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, Input::MouseFingerId), TouchPhase::Ended);

    input.BeginFrame();
    input.PressMouse(engine::MouseButton::Left);
    input.BeginFrame();
    input.MoveMouse({40, 41});
    EXPECT_EQ(PhaseOf(input, Input::MouseFingerId), TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.Touches()[0].position.y, 41);
    EXPECT_TRUE(input.MouseHeld(engine::MouseButton::Left)) << "the mouse itself still works";
}

}  // namespace
