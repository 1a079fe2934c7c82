/*
 * Feeds a Timer hand-made ticks and checks what it reports to a recording screen. One recorder
 * serves as both constructor arguments, so whole seconds, exact seconds and the timeout are all
 * read from it. Ticks count only between Start, which opens a window of 120 seconds, and Stop or
 * the timeout.
 */
#include <gtest/gtest.h>

#include "app/Games/Timer.h"
#include "fixtures/RecordingGameScreens.h"

namespace app {
namespace {

struct TimerTest : ::testing::Test {
    fixtures::RecordingGameScreens screens;
    Timer timer{screens, screens};
    int Timeouts() const { return static_cast<int>(std::count(screens.journal.begin(), screens.journal.end(), "timeout")); }
};

TEST_F(TimerTest, BeginsStoppedAndPresentsNothingAtStart) {
    EXPECT_TRUE(timer.HasTimedOut());
    timer.Tick(1.0F);
    timer.Start();
    EXPECT_TRUE(screens.seconds.empty());
    // 119.7 seconds are left and the fraction is dropped, so 119 is shown.
    timer.Tick(0.3F);
    EXPECT_EQ(screens.seconds, (std::vector<std::int32_t>{119}));
    EXPECT_FLOAT_EQ(screens.threshold, 120.0F);
}

TEST_F(TimerTest, TheLastSecondShowsZeroAndTheTimeoutComesOnceInsteadOfAZero) {
    timer.Start();
    timer.Tick(119.5F);
    timer.Tick(0.25F);
    EXPECT_EQ(screens.seconds, (std::vector<std::int32_t>{0, 0}));
    // The ring moves with the exact time while the clock shows whole seconds.
    EXPECT_EQ(screens.exactSeconds, (std::vector<float>{0.5F, 0.25F}));
    // These steps are exact in binary floating point, so the remainder reaches zero here and only
    // the timeout is reported.
    timer.Tick(0.25F);
    EXPECT_EQ(screens.seconds.size(), 2U);
    EXPECT_EQ(Timeouts(), 1);
    timer.Tick(1.0F);
    EXPECT_EQ(Timeouts(), 1);
    timer.Start();  // a new run may time out again
    timer.Tick(500.0F);  // longer than the window: done in one tick
    EXPECT_EQ(Timeouts(), 2);
    EXPECT_EQ(screens.seconds.size(), 2U);
}

TEST_F(TimerTest, StopSilencesTheCountdownAndKeepsTheSecondsLeft) {
    timer.Start();
    timer.Tick(20.0F);
    timer.Stop();
    timer.Tick(200.0F);
    EXPECT_EQ(screens.seconds, (std::vector<std::int32_t>{100}));
    EXPECT_EQ(Timeouts(), 0);
    EXPECT_FLOAT_EQ(timer.SecondsLeft(), 100.0F);
    // Start refills the window rather than resuming at 100.
    timer.Start();
    EXPECT_FLOAT_EQ(timer.SecondsLeft(), 120.0F);
}

}  // namespace
}  // namespace app
