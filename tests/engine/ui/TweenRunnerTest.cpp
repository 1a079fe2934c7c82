/*
 * Drives a TweenRunner by hand with explicit time steps and watches the values it hands to its
 * callbacks. Start applies the first value at once, Advance moves the running tweens on, and the
 * returned id tells whether one is still running. The address given as key decides which tween a
 * new one replaces.
 */
#include <gtest/gtest.h>

#include "engine/ui/TweenRunner.h"

namespace engine {
namespace {

TEST(TweenRunner, EasesInOutAndLandsExactlyOnTheTarget) {
    TweenRunner runner;
    // Starts outside the tween's range, so the 0 checked below must come from Start itself.
    float alpha = -1;
    const TweenId id = runner.Start({&alpha, 0, 1, 0.3f, Ease::InOut, [&](float v) { alpha = v; }, {}});
    EXPECT_EQ(alpha, 0);
    runner.Advance(0.075f);  // a quarter of the way: 3t² − 2t³ = 0.15625
    EXPECT_NEAR(alpha, 0.15625f, 1e-5);
    runner.Advance(0.075f);
    EXPECT_NEAR(alpha, 0.5f, 1e-5);
    EXPECT_TRUE(runner.IsRunning(id));
    runner.Advance(0.2f);  // overshooting the duration lands on the end value
    EXPECT_EQ(alpha, 1);
    EXPECT_FALSE(runner.IsRunning(id));
    EXPECT_FALSE(runner.AnyRunning());
}

TEST(TweenRunner, ZeroDurationAppliesAtOnceAndANewTweenReplacesTheOldOnItsKey) {
    TweenRunner runner;
    float alpha = 0.4f;
    const TweenId instant = runner.Start({&alpha, 0.4f, 0, 0, Ease::InOut, [&](float v) { alpha = v; }, {}});
    EXPECT_EQ(alpha, 0);
    EXPECT_FALSE(runner.IsRunning(instant));

    const TweenId first = runner.Start({&alpha, 0, 1, 1, Ease::Linear, [&](float v) { alpha = v; }, {}});
    runner.Advance(0.5f);
    // Takes over from the current value, 0.5, so half its duration gives 0.25. Had the first tween
    // survived, it would still be writing to alpha.
    const TweenId second = runner.Start({&alpha, alpha, 0, 1, Ease::Linear, [&](float v) { alpha = v; }, {}});
    EXPECT_FALSE(runner.IsRunning(first));
    runner.Advance(0.5f);
    EXPECT_NEAR(alpha, 0.25f, 1e-5);
    runner.Advance(0.5f);
    EXPECT_EQ(alpha, 0);
    EXPECT_FALSE(runner.IsRunning(second));
}

TEST(TweenRunner, ATweenWhoseTargetIsGoneEndsWithoutTouchingIt) {
    TweenRunner runner;
    bool alive = true;
    int applied = 0;
    // The last callback reports whether the target still lives. It is asked before a value is
    // applied, so ending the target stops the writes.
    const TweenId id = runner.Start({&applied, 0, 1, 1, Ease::InOut, [&](float) { ++applied; }, [&] { return alive; }});
    alive = false;
    runner.Advance(0.5f);
    EXPECT_EQ(applied, 1);  // only the start value, while it lived
    EXPECT_FALSE(runner.IsRunning(id));
}

}  // namespace
}  // namespace engine
