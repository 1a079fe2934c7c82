/*
 * Drives the marker tracking engine one step at a time on a virtual clock and checks which state
 * changes the registered handlers hear. In the fixture, Show sets what the synthetic camera sees
 * and Step lets the engine take a frame, search it and report on the calling thread, so the
 * recorded changes can be compared right after each step. Handlers are registered for a marker id,
 * and most tests do this before Initialize. Two tests build their own engine around a hand-written
 * feed, to control when a frame counts as new or how confident a detection is.
 */
#include "engine/ar/MarkerTrackingEngine.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/ar/AprilTagDetector.h"
#include "engine/ar/InlineFrameFeed.h"
#include "engine/ar/SyntheticCameraSource.h"
#include "fixtures/RecordingTrackingHandler.h"

namespace engine {
namespace {

using S = MarkerTrackingState;
using Change = std::pair<S, S>;
using Changes = std::vector<Change>;

using RecordingHandler = fixtures::RecordingTrackingHandler;

// The engine over a synthetic camera, stepped at 30 frames per second of
// virtual time: every step sees a new frame.
class TrackingEngineTest : public ::testing::Test {
protected:
    // The engine owns the feed and the feed owns the source, so the raw camera pointer has to be
    // taken before the move and is valid only as long as the engine lives.
    TrackingEngineTest() {
        SyntheticView view;
        view.width = 640;
        view.height = 480;
        view.noiseSigma = 3;
        auto source = std::make_unique<SyntheticCameraSource>(view);
        camera = source.get();
        engine = std::make_unique<MarkerTrackingEngine>(std::make_unique<InlineFrameFeed>(std::move(source)),
                                                        std::make_unique<AprilTagDetector>(), TrackingSettings{});
    }

    // Places the markers side by side by their position in the list, not by id: the first is
    // centred at x 160, the second at 460, each 120 wide and turned by 10 degrees. A third would
    // be centred at 760, outside the 640 wide frame. Each call replaces the whole scene, so an
    // empty list clears it.
    void Show(std::vector<int> ids) {
        std::vector<MarkerPlacement> markers;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            markers.push_back({ids[i], SquareQuad({160.0 + 300.0 * static_cast<double>(i), 240}, 120, 10)});
        }
        camera->SetMarkers(std::move(markers));
    }

    // The clock moves on after each step and keeps running between calls, so grace periods add up
    // across separate Step calls.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->Step(time);
            time += 1.0 / 30;
        }
    }

    SyntheticCameraSource* camera = nullptr;
    std::unique_ptr<MarkerTrackingEngine> engine;
    double time = 0;
};

TEST_F(TrackingEngineTest, EnteringGivesDetectedThenTrackedAndLeavingWaitsForTheGrace) {
    RecordingHandler handler;
    engine->AddHandler(7, handler);
    ASSERT_TRUE(engine->Initialize());
    Step();
    EXPECT_TRUE(handler.changes.empty());

    Show({7});
    Step(5);
    // Five frames with the marker in view give two entries, because handlers hear changes of state
    // and not every sighting.
    EXPECT_EQ(handler.changes, (Changes{{S::NoPose, S::Detected}, {S::Detected, S::Tracked}}));
    ASSERT_EQ(engine->MarkersInView().size(), 1U);
    EXPECT_EQ(engine->MarkersInView()[0].id, 7);

    Show({});
    Step(8);  // 0.27 s out of sight: still within the 0.3 s grace
    EXPECT_EQ(handler.changes.size(), 2U);
    // The last sighting is now 10 steps back, 0.33 s. Nine steps would land on 0.3 s, where
    // rounding of the summed time could decide the result.
    Step(2);
    EXPECT_EQ(handler.changes.back(), (Change{S::Tracked, S::NoPose}));
    EXPECT_EQ(handler.changes.size(), 3U);
}

TEST_F(TrackingEngineTest, AOneFrameDropoutReportsNothing) {
    RecordingHandler handler;
    engine->AddHandler(7, handler);
    engine->Initialize();
    Show({7});
    Step(3);
    // One empty frame leaves 2/30 s, about 0.07 s, between two sightings. The marker then goes on
    // as Tracked and does not start again at Detected.
    Show({});
    Step(1);
    Show({7});
    Step(3);
    EXPECT_EQ(handler.changes, (Changes{{S::NoPose, S::Detected}, {S::Detected, S::Tracked}}));
}

TEST_F(TrackingEngineTest, TwoMarkersReportIndependently) {
    RecordingHandler first;
    RecordingHandler second;
    engine->AddHandler(3, first);
    engine->AddHandler(11, second);
    engine->Initialize();
    Show({3});
    Step(2);
    Show({3, 11});
    Step(2);
    // Marker 11 is now first in the list and jumps from x 460 to 160, which must not count as
    // losing it. The 15 steps that follow last 0.5 s, enough for marker 3 to run out of its grace.
    Show({11});
    Step(15);
    EXPECT_EQ(first.changes, (Changes{{S::NoPose, S::Detected}, {S::Detected, S::Tracked}, {S::Tracked, S::NoPose}}));
    EXPECT_EQ(second.changes, (Changes{{S::NoPose, S::Detected}, {S::Detected, S::Tracked}}));
}

TEST_F(TrackingEngineTest, NothingIsReportedAfterShutdownAndANewInitDetectsAgain) {
    RecordingHandler handler;
    engine->AddHandler(7, handler);
    engine->Initialize();
    // Initialize and Shutdown are both called twice to show that a repeat changes nothing: the
    // handler still hears each change once.
    engine->Initialize();
    Show({7});
    Step(3);
    engine->Shutdown();
    engine->Shutdown();
    EXPECT_FALSE(engine->IsRunning());
    EXPECT_EQ(engine->LatestFrame(), nullptr);
    // Twenty steps are 0.67 s, longer than the grace, yet Shutdown has dropped the marker without
    // a change to NoPose and later steps stay silent.
    Step(20);
    Show({});
    Step(20);
    EXPECT_EQ(handler.changes, (Changes{{S::NoPose, S::Detected}, {S::Detected, S::Tracked}}));

    handler.changes.clear();
    Show({7});
    // The handler was added once, before the first run, and is still registered after Shutdown.
    // Tracking itself starts afresh, so the marker goes through Detected again.
    ASSERT_TRUE(engine->Initialize());
    Step(2);
    EXPECT_EQ(handler.changes, (Changes{{S::NoPose, S::Detected}, {S::Detected, S::Tracked}}));
}

TEST_F(TrackingEngineTest, HandlersMayRemoveThemselvesOthersOrStopTheEngineWhileCalled) {
    RecordingHandler selfRemoving;
    RecordingHandler removed;
    RecordingHandler stopper;
    RecordingHandler afterStop;
    // Handlers of one marker are called in the order they were added, so this one runs before the
    // handler it removes. Marker 7 also has to be reported before marker 8, whose first handler
    // stops the engine in the same step.
    selfRemoving.onChange = [&] {
        engine->RemoveHandler(7, selfRemoving);
        engine->RemoveHandler(7, removed);
    };
    engine->AddHandler(7, selfRemoving);
    engine->AddHandler(7, removed);
    engine->AddHandler(8, stopper);
    engine->AddHandler(8, afterStop);
    stopper.onChange = [&] { engine->Shutdown(); };
    engine->Initialize();
    Show({7, 8});
    Step();
    EXPECT_EQ(selfRemoving.changes.size(), 1U);
    EXPECT_TRUE(removed.changes.empty());
    EXPECT_EQ(stopper.changes.size(), 1U);
    EXPECT_TRUE(afterStop.changes.empty());
    EXPECT_FALSE(engine->IsRunning());
}

TEST_F(TrackingEngineTest, AHandlerWhoseLifeEndedIsNeverCalledThoughNobodyRemovedIt) {
    // Its life can end while the object stays readable, so the test can look.
    class Mortal final : public ITrackingStateHandler {
    public:
        void OnTrackingStateChanged(MarkerTrackingState, MarkerTrackingState current) override {
            states.push_back(current);
        }
        const LifeToken& Life() const { return *life; }
        // Emplacing destroys the old token, which ends the life seen at registration, and puts a
        // new one in its place so that Life() still has something to dereference.
        void Die() { life.emplace(); }
        std::vector<MarkerTrackingState> states;

    private:
        std::optional<LifeToken> life{std::in_place};
    };
    Mortal early;
    Mortal midway;
    RecordingHandler killer;
    // The killer is registered between the other two, so midway dies after the engine has begun
    // reporting this change but before its own turn.
    killer.onChange = [&] { midway.Die(); };
    engine->AddHandler(7, early);
    engine->AddHandler(7, killer);
    engine->AddHandler(7, midway);
    early.Die();
    engine->Initialize();
    Show({7});
    Step(3);
    EXPECT_TRUE(early.states.empty());
    EXPECT_TRUE(midway.states.empty()) << "died during the call before its turn";
    EXPECT_EQ(killer.States(), (std::vector<S>{S::Detected, S::Tracked}));
}

TEST_F(TrackingEngineTest, StepsWithoutANewFrameStillLetMarkersRunOutOfGrace) {
    // A camera slower than the frame loop: the frame repeats, and a marker that
    // stops being delivered at all must still be lost once its grace is over.
    class StalledFeed final : public IFrameFeed {
    public:
        Result<void> Start() override { return Success(); }
        void Stop() override {}
        std::shared_ptr<const CameraFrame> Newest() override { return frame; }
        void SetContinuousAutoFocus(bool) override {}
        std::shared_ptr<const CameraFrame> frame;
    };
    auto feed = std::make_unique<StalledFeed>();
    StalledFeed* stalled = feed.get();
    SyntheticCameraSource source({640, 480, 1, {{5, SquareQuad({320, 240}, 150, 0)}}});
    ASSERT_TRUE(source.Open());
    stalled->frame = std::make_shared<const CameraFrame>(*source.Grab());
    MarkerTrackingEngine stalledEngine(std::move(feed), std::make_unique<AprilTagDetector>(), TrackingSettings{});
    RecordingHandler handler;
    stalledEngine.AddHandler(5, handler);
    stalledEngine.Initialize();
    stalledEngine.Step(0.0);
    // The same frame again is no second sighting: the state stays Detected and the grace still
    // counts from 0.0, so it is over at 0.31.
    stalledEngine.Step(0.2);
    EXPECT_EQ(handler.changes, (Changes{{S::NoPose, S::Detected}}));
    stalledEngine.Step(0.31);
    EXPECT_EQ(handler.changes, (Changes{{S::NoPose, S::Detected}, {S::Detected, S::NoPose}}));
}

// Margins straight from a fake detector: one new frame per step.
TEST_F(TrackingEngineTest, OnlyThePartOfTheFrameOnScreenIsSearched) {
    // At 480 rows a 9:16 screen shows columns 185 to 455. Marker 5 covers 270 to 370 and lies
    // inside, marker 6 covers 520 to 620 and lies outside.
    camera->SetMarkers({{5, SquareQuad({320, 240}, 100, 0)}, {6, SquareQuad({570, 240}, 100, 0)}});
    ASSERT_TRUE(engine->Initialize());
    engine->SetShownShape(9.0 / 16);  // a portrait screen shows the middle 270 columns
    Step();
    ASSERT_EQ(engine->MarkersInView().size(), 1U);
    EXPECT_EQ(engine->MarkersInView()[0].id, 5);
    // Within the searched strip the centre would be at x 135, so the engine has to add the strip's
    // offset of 185 back.
    EXPECT_NEAR(engine->MarkersInView()[0].centre.x, 320, 1.5) << "frame coordinates";
    EXPECT_NEAR(engine->MarkersInView()[0].centre.y, 240, 1.5);
    // A shape of 0 lifts the limit, and the whole frame is searched again.
    engine->SetShownShape(0);
    Step();
    EXPECT_EQ(engine->MarkersInView().size(), 2U);
}

TEST(TrackingEngineConfidence, LimitedNeedsAClearMarginToReturnSoAHoveringMarkerDoesNotFlap) {
    class NewFrameEachTime final : public IFrameFeed {
    public:
        Result<void> Start() override { return Success(); }
        void Stop() override {}
        std::shared_ptr<const CameraFrame> Newest() override { return std::make_shared<const CameraFrame>(); }
        void SetContinuousAutoFocus(bool) override {}
    };
    class ScriptedDetector final : public IMarkerDetector {
    public:
        explicit ScriptedDetector(std::vector<float> script) : margins(std::move(script)) {}
        std::vector<MarkerDetection> Detect(const GrayImage&) override {
            MarkerDetection found;
            found.id = 2;
            // Each search uses up one margin. With at(), a search beyond the script throws instead
            // of reading past the end.
            found.decisionMargin = margins.at(next++);
            return {found};
        }
        void Reset() override {}

    private:
        std::vector<float> margins;
        std::size_t next = 0;
    };
    // Threshold 30: a Limited marker needs 45 to count as clear again.
    const std::vector<float> margins{100, 25, 35, 44, 28, 46, 31, 29};
    TrackingSettings settings;
    settings.lowConfidenceMargin = 30;
    MarkerTrackingEngine engine(std::make_unique<NewFrameEachTime>(), std::make_unique<ScriptedDetector>(margins),
                                settings);
    RecordingHandler handler;
    engine.AddHandler(2, handler);
    engine.Initialize();
    // 100 gives Detected and 25 gives Limited; 35, 44 and 28 stay below 45 and change nothing; 46
    // gives Tracked, 31 is still above 30 and 29 gives Limited again. The steps are 0.03 s apart,
    // so no grace runs out.
    for (std::size_t i = 0; i < margins.size(); ++i) engine.Step(0.03 * static_cast<double>(i));
    EXPECT_EQ(handler.changes, (Changes{{S::NoPose, S::Detected},
                                        {S::Detected, S::Limited},
                                        {S::Limited, S::Tracked},
                                        {S::Tracked, S::Limited}}));
}

}  // namespace
}  // namespace engine
