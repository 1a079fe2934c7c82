/*
 * Runs coroutine sequences and named timers on a component and checks when and in what order they
 * resume. The sequences append to the runner's journal, and the tests step a virtual clock frame
 * by frame and compare that journal with an exact list, so a resume that is missing, extra or out
 * of turn shows up. Where the runner may already be gone, or a wait should leave no trace, the
 * tests read the world's count of pending waits instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Harness.h"

namespace {

using Journal = std::vector<std::string>;

// The journal lives in the component, so it must not be read once the component's object has been
// destroyed.
class Runner : public engine::Component {
public:
    Journal journal;

    // The tag is taken by value because it is read again after the wait, when a caller's temporary
    // string would be gone.
    engine::Sequence Timed(double seconds, std::string tag) {
        journal.push_back(tag + ":begin");
        co_await engine::WaitSeconds(seconds);
        journal.push_back(tag + ":end");
    }
    engine::Sequence Unscaled(double seconds) {
        co_await engine::WaitUnscaledSeconds(seconds);
        journal.push_back("unscaled");
    }
    // Journals the world's frame number, not the loop index, so a test can tell which frame
    // resumed it: started after frame 1, a count of 2 gives frame2 and frame3.
    engine::Sequence Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::NextFrame();
            journal.push_back("frame" + std::to_string(Time().frameCount));
        }
    }
    // Both the coroutine and its condition hold the flag by reference, so the caller's variable
    // must outlive the wait.
    engine::Sequence Until(bool& flag) {
        co_await engine::WaitUntil([&flag] { return flag; });
        journal.push_back("until");
    }
    // Awaits its children directly instead of starting them separately, so each one must finish
    // before the next line runs.
    engine::Sequence Outer() {
        journal.push_back("outer:begin");
        co_await Timed(1.0, "inner");
        co_await Frames(1);
        journal.push_back("outer:end");
    }
    // The condition owns state that must live exactly as long as the wait.
    engine::Sequence UntilShared(std::shared_ptr<bool> flag) {
        // The named lambda stays in the coroutine's frame with its own copy of the pointer, beside
        // the parameter. The use count can fall back to one only when the whole frame is
        // destroyed.
        auto raised = [flag] { return *flag; };
        co_await engine::WaitUntil(raised);
        journal.push_back("shared");
    }
    // Stops itself while it is running: the call returns into this body, which goes on to its next
    // wait and ends there, so the last line is never reached.
    engine::Sequence StopsEverything() {
        co_await engine::NextFrame();
        journal.push_back("stopping");
        StopAllSequences();
        co_await engine::NextFrame();
        journal.push_back("must not run");
    }
};

// Members are initialised in the order they are declared, and each needs the one before it: the
// world, then the object in its scene, then the runner on that object.
struct SequenceTest : ::testing::Test {
    test::Harness h;
    engine::SceneObject& object = h.scene.CreateRoot("Runner");
    Runner& runner = object.AddComponent<Runner>();
    // The tests start after frame 1, which has a delta of zero, so the first resume they cause
    // happens in frame 2.
    SequenceTest() {
        h.world.Activate(h.scene);
        h.Frame();
    }
};

TEST_F(SequenceTest, ScaledAndUnscaledWaitsFollowTheirClocks) {
    h.world.SetTimeScale(0.5F);
    runner.StartSequence(runner.Timed(1.0, "scaled"));
    runner.StartSequence(runner.Unscaled(1.0));
    EXPECT_EQ(runner.journal, (Journal{"scaled:begin"})) << "a sequence runs at once up to its first wait";
    h.Frame(0.9);
    EXPECT_EQ(runner.journal.size(), 1U);
    h.Frame(0.2);  // 1.1 s unscaled, 0.55 s scaled
    EXPECT_EQ(runner.journal, (Journal{"scaled:begin", "unscaled"}));
    h.Frame(1.0);  // 1.05 s scaled
    EXPECT_EQ(runner.journal.back(), "scaled:end");
}

TEST_F(SequenceTest, NextFrameAndConditionWaits) {
    bool flag = true;
    runner.StartSequence(runner.Until(flag));
    EXPECT_EQ(runner.journal, (Journal{"until"})) << "a condition that already holds does not wait";

    runner.journal.clear();
    flag = false;
    runner.StartSequence(runner.Until(flag));
    runner.StartSequence(runner.Frames(2));
    h.Frame();
    flag = true;
    // The condition's wait began before the second wait of Frames, which was only made in frame 2,
    // so "until" comes ahead of "frame3".
    h.Frame();
    EXPECT_EQ(runner.journal, (Journal{"frame2", "until", "frame3"}));
    EXPECT_EQ(runner.RunningSequences(), 0U);
}

TEST_F(SequenceTest, AConditionOwningStateIsReleasedOnceWhetherOrNotItWaits) {
    auto ready = std::make_shared<bool>(true);
    runner.StartSequence(runner.UntilShared(ready));
    auto later = std::make_shared<bool>(false);
    runner.StartSequence(runner.UntilShared(later));
    h.Frame();
    *later = true;
    h.Frame();
    EXPECT_EQ(runner.journal, (Journal{"shared", "shared"}));
    runner.StartSequence(runner.Frames(1));  // frees the finished sequences
    // The one owner left is this test's own pointer, both for the condition that held at once and
    // for the one that had to wait.
    EXPECT_EQ(ready.use_count(), 1);
    EXPECT_EQ(later.use_count(), 1);
}

TEST_F(SequenceTest, NestedSequencesRunToTheirEndBeforeTheParentGoesOn) {
    runner.StartSequence(runner.Outer());
    h.Frame(0.5);
    EXPECT_EQ(runner.journal, (Journal{"outer:begin", "inner:begin"}));
    // 1.1 s have now passed, so the inner wait ends, and Frames begins a wait of its own in this
    // same frame. The parent therefore needs one more frame to reach its end.
    h.Frame(0.6);
    EXPECT_EQ(runner.journal, (Journal{"outer:begin", "inner:begin", "inner:end"}));
    h.Frame();
    EXPECT_EQ(runner.journal.back(), "outer:end");
}

TEST_F(SequenceTest, StopAllEndsEveryRunningSequenceTheCallerIncluded) {
    runner.StartSequence(runner.Outer());
    runner.StartSequence(runner.StopsEverything());
    h.Frames(3, 1.0);
    EXPECT_EQ(runner.journal, (Journal{"outer:begin", "inner:begin", "stopping"}));
    EXPECT_EQ(h.world.Sequences().PendingWaits(), 0U);

    // The fixture's frame and the three above make four, so this sequence resumes in frame 5.
    runner.StartSequence(runner.Frames(1));
    h.Frame();
    EXPECT_EQ(runner.journal.back(), "frame5") << "the component can start again after stopping";
}

TEST_F(SequenceTest, SequencesDieWithTheirComponent) {
    runner.StartSequence(runner.Outer());
    h.world.Destroy(object);
    h.Frame();
    // The runner and its journal are freed by now, so the count of waits is what can still be
    // checked.
    EXPECT_EQ(h.world.Sequences().PendingWaits(), 0U);
    h.Frames(3, 1.0);  // nothing resumes into the freed component
}

// Time waits are kept by due time, the others apart; once due together, all
// still resume in the order they began, not by how soon each was due.
TEST_F(SequenceTest, DueWaitsResumeInTheOrderTheyBeganWhateverTheirKind) {
    bool flag = false;
    runner.StartSequence(runner.Timed(1.0, "long"));
    runner.StartSequence(runner.Until(flag));
    runner.StartSequence(runner.Timed(0.5, "short"));
    runner.StartSequence(runner.Unscaled(0.25));
    runner.StartSequence(runner.Frames(1));
    runner.journal.clear();
    flag = true;
    // One long step makes all five due at once. Sorted by due time, "unscaled" at 0.25 s and
    // "short" at 0.5 s would come before "long" at 1.0 s.
    h.Frame(1.5);
    EXPECT_EQ(runner.journal, (Journal{"long:end", "until", "short:end", "unscaled", "frame2"}));
}

// A sequence destroyed while it waits leaves no wait behind, however many
// come and go, and those still waiting resume in their turn.
TEST_F(SequenceTest, WaitsOfDestroyedSequencesAreForgotten) {
    runner.StartSequence(runner.Timed(0.5, "kept"));
    // Each round starts one time wait and one frame wait and destroys their owner in the same
    // frame. The 200 rounds take 0.2 s together, so the kept wait of 0.5 s is still pending
    // afterwards.
    for (int round = 0; round < 200; ++round) {
        engine::SceneObject& doomed = h.scene.CreateRoot("Doomed");
        auto& other = doomed.AddComponent<Runner>();
        other.StartSequence(other.Timed(100.0, "far"));
        other.StartSequence(other.Frames(5));
        h.world.Destroy(doomed);
        h.Frame(0.001);
    }
    EXPECT_EQ(h.world.Sequences().PendingWaits(), 1U);
    h.Frame(0.5);
    EXPECT_EQ(runner.journal, (Journal{"kept:begin", "kept:end"}));
    EXPECT_EQ(h.world.Sequences().PendingWaits(), 0U);
}

TEST_F(SequenceTest, RepeatingTimerFiresAfterTheDelayThenEveryIntervalUntilCancelled) {
    std::vector<double> fired;
    runner.InvokeRepeating("Spawn", [&] { fired.push_back(h.world.Time().time); }, 1.0, 0.5);
    EXPECT_TRUE(runner.IsInvoking("Spawn"));
    const double begin = h.world.Time().time;
    h.Frames(20, 0.125);  // steps that add up exactly
    ASSERT_EQ(fired.size(), 4U);  // at 1.0, 1.5, 2.0, 2.5
    EXPECT_NEAR(fired[0] - begin, 1.0, 1e-9);
    EXPECT_NEAR(fired[3] - begin, 2.5, 1e-9);

    runner.CancelInvoke("Spawn");
    EXPECT_FALSE(runner.IsInvoking("Spawn"));
    // Another 1.25 s leaves room for firings at 3.0 and 3.5, so an unchanged count shows that the
    // cancel took hold.
    h.Frames(10, 0.125);
    EXPECT_EQ(fired.size(), 4U);
}

// The timer is cancelled while its own action is running. Five frames of 0.1 s would otherwise
// give it time to fire again.
TEST_F(SequenceTest, ATimerMayCancelItselfFromItsAction) {
    int count = 0;
    runner.InvokeRepeating("Once", [&] {
        ++count;
        runner.CancelInvoke("Once");
    }, 0.0, 0.1);
    h.Frames(5, 0.1);
    EXPECT_EQ(count, 1);
}

}  // namespace
