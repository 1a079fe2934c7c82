/*
 * Feeds timed sightings to the marker state machine and compares the exact list of changes each
 * call returns. Times are plain numbers passed in, so no test waits on a clock. Observe reports a
 * frame's sightings and also ends tracks whose grace has run out; Expire does only the latter, for
 * moments without a frame.
 */
#include "engine/ar/MarkerTrackStates.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using S = MarkerTrackingState;

}  // namespace

// Placed outside the unnamed namespace so that GoogleTest's argument-dependent lookup finds it
// beside TrackingChange.
void PrintTo(const TrackingChange& c, std::ostream* out) {
    *out << c.id << ": " << ToString(c.previous) << " -> " << ToString(c.current);
}

namespace {

using TrackingChanges = std::vector<TrackingChange>;

TEST(MarkerTrackStates, FoundThenKeptThenLostAfterGrace) {
    MarkerTrackStates states(0.3);
    EXPECT_EQ(states.Observe(0.0, {{4}}), (TrackingChanges{{4, S::NoPose, S::Detected}}));
    EXPECT_EQ(states.Observe(0.1, {{4}}), (TrackingChanges{{4, S::Detected, S::Tracked}}));
    EXPECT_EQ(states.Observe(0.2, {{4}}), TrackingChanges{});
    EXPECT_EQ(states.Observe(0.3, {}), TrackingChanges{});
    // Last seen at 0.2, the marker has been gone 0.29 here and is kept; at 0.5 the full 0.3 has
    // passed and it is lost.
    EXPECT_EQ(states.Expire(0.49), TrackingChanges{});
    EXPECT_EQ(states.StateOf(4), S::Tracked);
    EXPECT_EQ(states.Expire(0.5), (TrackingChanges{{4, S::Tracked, S::NoPose}}));
    EXPECT_EQ(states.StateOf(4), S::NoPose);
    EXPECT_EQ(states.Observe(0.6, {{4}}), (TrackingChanges{{4, S::NoPose, S::Detected}}));
}

TEST(MarkerTrackStates, ShortDropoutsKeepTheStateAndRestartTheGrace) {
    MarkerTrackStates states(0.3);
    states.Observe(0.0, {{1}});
    states.Observe(0.1, {{1}});
    for (double t : {0.2, 0.3}) EXPECT_EQ(states.Observe(t, {}), TrackingChanges{}) << t;
    // This sighting restarts the grace: at 0.6 only 0.25 has passed, and at 0.65 the marker is
    // lost.
    EXPECT_EQ(states.Observe(0.35, {{1}}), TrackingChanges{});
    // The grace counts from the last sighting, not the first loss.
    EXPECT_EQ(states.Observe(0.6, {}), TrackingChanges{});
    EXPECT_EQ(states.Observe(0.65, {}), (TrackingChanges{{1, S::Tracked, S::NoPose}}));
}

TEST(MarkerTrackStates, LowConfidenceIsLimitedAndClearSightingsBeatUnclearOnes) {
    MarkerTrackStates states(0.3);
    EXPECT_EQ(states.Observe(0.0, {{2, true}}), (TrackingChanges{{2, S::NoPose, S::Limited}}));
    // A clear sighting after a limited one leads straight to Tracked; Detected is for a marker
    // that had no pose.
    EXPECT_EQ(states.Observe(0.1, {{2, false}}), (TrackingChanges{{2, S::Limited, S::Tracked}}));
    EXPECT_EQ(states.Observe(0.2, {{2, true}}), (TrackingChanges{{2, S::Tracked, S::Limited}}));
    // The same marker twice in a frame: the clear sighting counts.
    EXPECT_EQ(states.Observe(0.3, {{2, true}, {2, false}}), (TrackingChanges{{2, S::Limited, S::Tracked}}));
}

TEST(MarkerTrackStates, MarkersChangeIndependentlyInIdOrderAndResetIsSilent) {
    MarkerTrackStates states(0.3);
    EXPECT_EQ(states.Observe(0.0, {{9}, {3}}),
              (TrackingChanges{{3, S::NoPose, S::Detected}, {9, S::NoPose, S::Detected}}));
    EXPECT_EQ(states.Observe(0.1, {{3}}), (TrackingChanges{{3, S::Detected, S::Tracked}}));
    // Marker 9, last seen at 0.0, runs out although the frame shows marker 3, whose own state
    // stays as it was.
    EXPECT_EQ(states.Observe(0.35, {{3}}), (TrackingChanges{{9, S::Detected, S::NoPose}}));
    states.Reset();
    // Marker 3 was tracked until the reset, yet its loss is not reported, and its next sighting
    // counts as a first one.
    EXPECT_EQ(states.Expire(10.0), TrackingChanges{});
    EXPECT_EQ(states.Observe(10.1, {{3}}), (TrackingChanges{{3, S::NoPose, S::Detected}}));
}

}  // namespace
}  // namespace engine
