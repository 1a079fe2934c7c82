/*
 * Runs the tracking engine inside a scene world and checks what the components make of it:
 * Trackable passes on the changes of its own marker, and ARCamera shows the camera picture. The
 * fixture builds the engine from settings and installs it in the world before the scene is
 * activated; the world's frames then step it on virtual time, but nothing is tracked until
 * Initialize is called. The remaining tests cover a world without an engine, reading and checking
 * the settings, and creating the components by name.
 */
#include <gtest/gtest.h>

#include "engine/ar/ARCamera.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/ar/Trackable.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "fixtures/RecordingTrackingHandler.h"
#include "tests/engine/core/Harness.h"
#include "tests/support/SettingsLoads.h"

namespace engine {
namespace {

using S = MarkerTrackingState;
using Changes = std::vector<std::pair<S, S>>;

using Listener = fixtures::RecordingTrackingHandler;

// The engine over the synthetic camera, installed in a world on the virtual
// clock before the scene awakes, as the composition does it.
class TrackableScene : public ::testing::Test {
protected:
    TrackableScene() {
        ARSettings settings;
        settings.camera = "synthetic@640x480";
        // Outlines are off by default, and the camera view tests look for them in the picture.
        settings.showMarkerOutlines = true;
        auto created = CreateMarkerTracking(settings);
        EXPECT_TRUE(created) << created.Failure().Text();
        tracking = std::move(created).Value();
        InstallMarkerTracking(harness.world, *tracking.engine);
    }

    // Sets the id and subscribes the listener before the scene is activated, so the component
    // awakes with its final marker id and no change can be missed.
    Trackable& AddMarker(const std::string& name, int id, Listener& listener) {
        auto& object = harness.scene.CreateRoot(name);
        auto& trackable = object.AddComponent<Trackable>();
        trackable.markerId = id;
        trackable.OnStateChanged().Subscribe(&listener, &Listener::OnTrackingStateChanged);
        return trackable;
    }

    void Show(std::vector<MarkerPlacement> markers) { tracking.synthetic->SetMarkers(std::move(markers)); }

    // Members are destroyed in reverse order, so the harness with its world goes first and the
    // engine installed in it outlives every component. Swapping these two lines would turn that
    // round.
    MarkerTracking tracking;
    test::Harness harness;
};

TEST_F(TrackableScene, EachTrackablePassesOnItsOwnMarkersChangesOnceTheEngineRuns) {
    Listener seven;
    Listener eight;
    Trackable& seventh = AddMarker("Seven", 7, seven);
    AddMarker("Eight", 8, eight);
    harness.world.Activate(harness.scene);
    Show({{7, SquareQuad({200, 240}, 120, 0)}});
    // The marker is already in view during these frames, so only the missing Initialize keeps the
    // listener quiet.
    harness.Frames(3, 1.0 / 30);
    EXPECT_TRUE(seven.changes.empty()) << "nothing before the engine is started";

    ASSERT_TRUE(tracking.engine->Initialize());
    harness.Frames(3, 1.0 / 30);
    EXPECT_EQ(seven.changes, (Changes{{S::NoPose, S::Detected}, {S::Detected, S::Tracked}}));
    EXPECT_EQ(seventh.State(), S::Tracked);
    EXPECT_TRUE(eight.changes.empty());

    // The grace period runs on unscaled time: pausing the game does not freeze it.
    harness.world.SetTimeScale(0);
    Show({});
    // Twelve frames are 0.4 s, past the grace of 0.3 s. On scaled time the clock would stand still
    // and the marker would remain Tracked.
    harness.Frames(12, 1.0 / 30);
    EXPECT_EQ(seven.changes.back(), (std::pair{S::Tracked, S::NoPose}));
}

TEST_F(TrackableScene, ADestroyedTrackableHearsNothingMore) {
    Listener seven;
    Trackable& trackable = AddMarker("Seven", 7, seven);
    Listener second;
    trackable.OnStateChanged().Subscribe(&second, &Listener::OnTrackingStateChanged);
    // The second listener leaves before anything happens, so it must stay silent whatever becomes
    // of the trackable.
    trackable.OnStateChanged().Unsubscribe(&second, &Listener::OnTrackingStateChanged);
    harness.world.Activate(harness.scene);
    tracking.engine->Initialize();
    harness.world.Destroy(trackable.Object());
    // This frame lets the destruction take effect before the marker comes into view. The trackable
    // reference must not be used from here on.
    harness.Frame();
    Show({{7, SquareQuad({200, 240}, 120, 0)}});
    harness.Frames(3);
    EXPECT_TRUE(seven.changes.empty());
    EXPECT_TRUE(second.changes.empty());
}

TEST_F(TrackableScene, TheCameraViewShowsTheNewestFrameWithOutlinesOnlyWhileEnabled) {
    auto& camera = harness.scene.CreateRoot("Camera").AddComponent<ARCamera>();
    harness.world.Activate(harness.scene);
    tracking.engine->Initialize();
    Show({{5, SquareQuad({320, 240}, 160, 0)}});
    harness.Frames(2);
    // The component starts out disabled, and while it is, frames pass without the version moving
    // from 0.
    EXPECT_EQ(camera.BackgroundVersion(), 0U) << "disabled: no picture work";

    camera.SetEnabled(true);
    harness.Frames(2);
    ASSERT_EQ(camera.Background().Width(), 640);
    EXPECT_GT(camera.BackgroundVersion(), 0U);
    // The top-left corner (240, 160) carries the red corner mark, an edge
    // midpoint the green outline; the marker itself is black and white.
    const Texture& view = camera.Background();
    EXPECT_GT(view.GetPixel(240, 160).r, 200);
    EXPECT_LT(view.GetPixel(240, 160).g, 100);
    EXPECT_GT(view.GetPixel(320, 160).g, 200);
    EXPECT_LT(view.GetPixel(320, 160).r, 100);

    tracking.engine->Shutdown();
    const auto version = camera.BackgroundVersion();
    harness.Frames(2);
    // The version counts changes of the picture. After Shutdown no new camera frame arrives, so
    // the last picture stays and the number with it.
    EXPECT_EQ(camera.BackgroundVersion(), version);
}

// The screen shows, after each frame, the camera frame whose markers that
// frame acted on, not the one before it: where the marker is now and where it
// was a frame ago, the picture is that frame's (its outlines lie elsewhere).
TEST_F(TrackableScene, TheCameraViewShowsTheFrameTrackingAnalysedInTheSameFrame) {
    auto& camera = harness.scene.CreateRoot("Camera").AddComponent<ARCamera>();
    camera.SetEnabled(true);
    harness.world.Activate(harness.scene);
    tracking.engine->Initialize();
    // The marker jumps 120 pixels a frame, its own width, so the patch round its previous centre
    // shows wall in the new frame and marker in the old one. A view that lags one frame behind
    // would differ in both patches.
    for (const int x : {200, 320, 440}) {
        Show({{5, SquareQuad({static_cast<double>(x), 240}, 120, 0)}});
        harness.Frame();
        const auto analysed = tracking.engine->LatestFrame();
        ASSERT_NE(analysed, nullptr);
        int differing = 0;
        for (const int centre : {x - 120, x}) {
            // Each patch reaches 20 pixels from its centre, while the marker's edges lie 60 away.
            // The outlines drawn into the background therefore stay out of the comparison with the
            // raw frame.
            for (int dy = -20; dy <= 20; ++dy) {
                for (int dx = -20; dx <= 20; ++dx) {
                    differing += camera.Background().GetPixel(centre + dx, 240 + dy) !=
                                 analysed->rgba.GetPixel(centre + dx, 240 + dy);
                }
            }
        }
        EXPECT_EQ(differing, 0) << "marker at x " << x;
    }
    tracking.engine->Shutdown();
}

TEST(TrackableWithoutEngine, WarnsAndStaysWithoutPose) {
    test::Harness harness;
    // Capturing starts before the scene is activated, so a warning given while the component
    // awakes is caught as well.
    LogCapture log;
    auto& trackable = harness.scene.CreateRoot("Lonely").AddComponent<Trackable>();
    trackable.markerId = 3;
    harness.world.Activate(harness.scene);
    harness.Frame();
    EXPECT_TRUE(log.Contains("Lonely", LogLevel::Warning));
    EXPECT_EQ(trackable.State(), S::NoPose);
}

TEST(MarkerTrackingSetup, SettingsComeFromFlagsAndBadCamerasAreRefusedAtLoad) {
    SettingsTable table;
    RegisterARSettings(table);
    const ARSettings defaults = ReadARSettings(Settings::Defaults(table));
    EXPECT_EQ(defaults.camera, "/dev/video0");
    EXPECT_DOUBLE_EQ(defaults.gracePeriodSeconds, 0.3);
    EXPECT_FALSE(defaults.showMarkerOutlines);

    const std::vector<std::string> flags{"--camera=synthetic@640x480", "--ar-grace-period", "0.5", "--ar-outlines"};
    // The settings file does not exist, which is no error, so the values come from the flags and
    // the defaults. The flags cover three spellings: a value after an equals sign, a value as the
    // next argument, and a bare switch.
    const ARSettings read =
        ReadARSettings(test_support::SettingsOf(Settings::Load(table, flags, "/nonexistent/settings.toml")));
    EXPECT_EQ(read.camera, "synthetic@640x480");
    EXPECT_DOUBLE_EQ(read.gracePeriodSeconds, 0.5);
    EXPECT_TRUE(read.showMarkerOutlines);

    const std::vector<std::string> badCamera{"--camera", "webcam"};
    const SettingsLoad refused = Settings::Load(table, badCamera, "/nonexistent/settings.toml");
    // The error has to quote the refused value, so that the user can see which setting to correct.
    EXPECT_NE(test_support::ErrorText(refused).find("webcam"), std::string::npos) << test_support::Outcome(refused);
}

TEST(MarkerTrackingSetup, RefusesBadSettingsAndRegistersTheComponentsByName) {
    ARSettings badCamera;
    badCamera.camera = "webcam";
    // These settings are filled in directly and never pass through Settings::Load, so
    // CreateMarkerTracking has to check them itself.
    const auto refused = CreateMarkerTracking(badCamera);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Failure().Message().find("webcam"), std::string::npos);
    ARSettings badGrace;
    badGrace.gracePeriodSeconds = -1;
    EXPECT_FALSE(CreateMarkerTracking(badGrace));

    ComponentRegistry registry;
    RegisterARComponents(registry);
    ASSERT_NE(registry.Find("Trackable"), nullptr);
    ASSERT_NE(registry.Find("ARCamera"), nullptr);
    auto component = registry.Find("Trackable")->create();
    // A marker id is a plain number that refers to no object or asset, so this context can answer
    // every lookup with nothing or an error and the read must still succeed.
    struct NoReferences final : FieldReadContext {
        SceneObject* ResolveObject(std::string_view) override { return nullptr; }
        Result<std::shared_ptr<void>> Asset(const std::string&, std::type_index, const AssetLoader&) override {
            return Error("no assets here");
        }
        std::string ContentPath(const std::string& file) const override { return file; }
    } context;
    EXPECT_TRUE(registry.Find("Trackable")->read(*component, nlohmann::json{{"markerId", 42}}, context));
    // The registry hands out the component through its base type; the cast relies on the name
    // "Trackable" creating exactly that class.
    EXPECT_EQ(static_cast<Trackable&>(*component).markerId, 42);
    // The key differs only in the case of its last letter. Unknown fields make the read fail, so a
    // misspelt one cannot leave the id silently unset.
    EXPECT_FALSE(registry.Find("Trackable")->read(*component, nlohmann::json{{"markerID", 42}}, context));
}

}  // namespace
}  // namespace engine
