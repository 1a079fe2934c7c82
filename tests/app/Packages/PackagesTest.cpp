/*
 * Plays the falling packages game through its real scene, with virtual frames instead of waiting.
 * The fixture builds the main scene that holds the panel and the popup, and Launch has the
 * controller load the packages scene. Tests then alternate between setting input, running frames
 * and reading the system, the spawner and the recording panel. A finished or canceled game reports
 * one result through the controller, and its scene is removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/Games/GameScene.h"
#include "app/Main/AppComponents.h"
#include "app/Packages/Package.h"
#include "app/Packages/PackagesController.h"
#include "app/Packages/PackagesSpawner.h"
#include "app/Packages/PackagesSystem.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "fixtures/RecordingGameScreens.h"
#include "fixtures/SetField.h"
#include "fixtures/VirtualFrames.h"

namespace app {
namespace {

// The shipped packages scene under a main scene built in code: recording
// screens in "MAIN_UI", the cancel popup in "CANCEL_POPUP", a recording panel
// in "PACKAGES_PANEL" and the controller among the game services.
struct PackagesGame : ::testing::Test {
    // The members below take references to ones declared above them, so this order must hold for
    // construction and, in reverse, for destruction.
    engine::VirtualClock clock;
    engine::World world{clock, 5};
    engine::UiSystem ui{world};
    engine::Physics physics{world};
    engine::RenderSystem render{world, ui};
    engine::ComponentRegistry registry;
    engine::SceneManager scenes{world, registry, MARKERPLAY_SOURCE_DIR "/content"};
    fixtures::RecordingGameScreens* screens = nullptr;
    fixtures::CancelPopup* cancelPopup = nullptr;
    fixtures::RecordingPackagesPanel* panel = nullptr;
    PackagesController* controller = nullptr;
    std::vector<GameResult> results;
    double elapsed = 0;

    PackagesGame() {
        RegisterAppComponents(registry);
        world.SetSceneLoading(scenes);
        engine::Scene& main = world.CreateScene("Main");
        engine::SceneObject& mainUi = Group(main.CreateRoot("MainUI"), "MAIN_UI");
        screens = &mainUi.AddComponent<fixtures::RecordingGameScreens>();
        cancelPopup = &Group(mainUi.CreateChild("CancelPopup"), "CANCEL_POPUP").AddComponent<fixtures::CancelPopup>();
        panel = &Group(mainUi.CreateChild("PackagesPanel"), "PACKAGES_PANEL")
                     .AddComponent<fixtures::RecordingPackagesPanel>();
        controller = &Group(main.CreateRoot("Games"), "GAMES").AddComponent<PackagesController>();
        fixtures::SetField(*controller, "packagesSceneName", std::string("Packages"));
        controller->OnGameFinished().Subscribe([this](GameResult result) { results.push_back(result); });
        world.Activate(main);
        Frame();
    }
    static engine::SceneObject& Group(engine::SceneObject& object, const std::string& id) {
        object.AddComponent<ReferencesParent>(id);
        return object;
    }
    void Frame(double seconds = 1.0 / 60.0) {
        elapsed += seconds;
        ::test::StepFrame(clock, world, seconds);
        // Runs after the step, so input that a test sets before calling Frame is still in place
        // when the components update.
        ui.Input().BeginFrame();
    }
    // Loading can take several frames, so the system is awaited for up to ten. The elapsed time
    // restarts at zero to count from the start of play. A failed assertion here returns from
    // Launch only, and the calling test goes on.
    void Launch() {
        controller->Launch();
        for (int i = 0; i < 10 && controller->System() == nullptr; ++i) Frame();
        ASSERT_NE(controller->System(), nullptr);
        ASSERT_TRUE(System().IsPlaying());
        elapsed = 0;
    }
    // Valid only between a successful Launch and the removal of the scene; outside that span the
    // controller may have no system to refer to.
    PackagesSystem& System() { return *controller->System(); }
    PackagesSpawner& Spawner() { return *System().Spawner(); }
    // Packages live as children of the spawner's object. The pointers are good only until a
    // package is caught or dropped, so ask again after such a frame.
    std::vector<Package*> Falling() { return Spawner().Object().GetComponentsInChildren<Package>(); }
    engine::Vector2 ScreenPointOf(engine::Vector3 world) {
        const engine::Vector3 p = System().MainCamera()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Touch(std::int64_t finger, engine::TouchPhase phase, engine::Vector2 at) {
        ui.Input().SetTouch({finger, phase, at});
    }
    // A quick tap: down and up before the next frame runs.
    void Tap(engine::Vector2 at) {
        Touch(1, engine::TouchPhase::Began, at);
        Touch(1, engine::TouchPhase::Ended, at);
        Frame();
        Frame();
    }
};

TEST_F(PackagesGame, PackagesFallFromTheTopEdgeOneASecondFromTheFirstSecondEachFasterThanTheLast) {
    Launch();
    EXPECT_EQ(panel->lives, std::vector<int>{3});
    EXPECT_EQ(panel->points, std::vector<int>{0});
    EXPECT_FLOAT_EQ(panel->times.front(), 180.0F);
    EXPECT_FLOAT_EQ(System().MainCamera()->depth, 2.0F) << "drawn over the cameras below it while playing";
    const float top = System().MainCamera()->orthographicSize;

    std::vector<double> spawnedAt;
    std::vector<Package*> seen;
    // 70 frames of 0.05 are 3.5 seconds, enough for the packages due at 1, 2 and 3 seconds and too
    // short for one to reach the bottom.
    for (int frame = 0; frame < 70; ++frame) {
        Frame(0.05);
        for (Package* package : Falling()) {
            if (std::find(seen.begin(), seen.end(), package) != seen.end()) continue;
            seen.push_back(package);
            spawnedAt.push_back(elapsed);
            const engine::Transform& transform = package->Object().GetTransform();
            EXPECT_NEAR(transform.Position().y, top, 0.2F) << "spawned at the top edge, just moved once";
            // The speed starts at 3.0 and grows by 0.03 per package: 3.0, 3.03, 3.06. The spawner
            // is then ready with 3.09 for a fourth.
            EXPECT_FLOAT_EQ(package->Speed(), 3.0F + 0.03F * static_cast<float>(seen.size() - 1));
            EXPECT_NEAR(transform.EulerAngles().x, 0, 1e-3) << "the package itself keeps no rotation";
            EXPECT_FLOAT_EQ(transform.localScale.x, transform.localScale.y);
            const float scale = transform.localScale.x;
            // A scale of 0.9 gives 3 points, 1.1 gives 2 and 1.3 gives 1; a scale of exactly 1
            // already falls to 2.
            EXPECT_EQ(package->Points(), scale < 1 ? 3 : scale < 1.2F ? 2 : 1) << "bigger packages give fewer points";
            const engine::Vector3 tilt = package->Object().GetComponentInChildren<engine::MeshRenderer>()
                                             ->Object().GetTransform().EulerAngles();
            // Maps an angle read as 0 to 360 to a signed one, so 350 becomes -10 and can be held
            // against the range.
            const float tiltX = tilt.x > 180 ? tilt.x - 360 : tilt.x;
            EXPECT_GE(tiltX, -50.5F);
            EXPECT_LE(tiltX, 49.5F);
            EXPECT_GE(tilt.y, -0.5F);
            EXPECT_LE(tilt.y, 29.5F);
        }
    }
    ASSERT_EQ(spawnedAt.size(), 3U);
    EXPECT_NEAR(spawnedAt[0], 1.0, 0.051);
    EXPECT_NEAR(spawnedAt[1], 2.0, 0.051);
    EXPECT_NEAR(spawnedAt[2], 3.0, 0.051);
    EXPECT_FLOAT_EQ(Spawner().Speed(), 3.09F);
    const float y = seen[0]->Object().GetTransform().Position().y;
    // Half a second at the first package's speed of 3.0 is 1.5 units; the faster spawner does not
    // speed up packages already falling.
    Frame(0.5);
    EXPECT_NEAR(seen[0]->Object().GetTransform().Position().y, y - 1.5F, 1e-3) << "straight down at its speed";
}

TEST_F(PackagesGame, NoPackageStartsNearerASideThanTheLargestScale) {
    Launch();
    // Spawning is stopped and started around the change so that the timer is set up anew with the
    // short delay.
    Spawner().StopSpawning();
    ASSERT_TRUE(fixtures::SetField(Spawner(), "delayTime", 0.01F));
    Spawner().StartSpawning();
    for (int frame = 0; frame < 300; ++frame) Frame(0.01);
    const float halfWidth = System().MainCamera()->orthographicSize * System().MainCamera()->Aspect();
    const float margin = Spawner().Margin();
    EXPECT_FLOAT_EQ(margin, 1.4F);
    float lowest = halfWidth;
    float highest = -halfWidth;
    const auto falling = Falling();
    ASSERT_GT(falling.size(), 150U);
    for (const Package* package : falling) {
        const float x = package->Object().GetTransform().Position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    // With a half width of 5 and the margin of 1.4, positions would run from -3.6 to 3.6.
    EXPECT_GE(lowest, margin - halfWidth);
    EXPECT_LE(highest, halfWidth - margin);
    EXPECT_LT(lowest, margin - halfWidth + 0.3F) << "the whole line is used";
    EXPECT_GT(highest, halfWidth - margin - 0.3F);
}

TEST_F(PackagesGame, OneTapCatchesEveryPackageUnderItAndNothingElse) {
    Launch();
    for (int i = 0; i < 3; ++i) Frame(1.0);
    Frame(0.1);
    auto falling = Falling();
    ASSERT_EQ(falling.size(), 3U);
    // The first two lie within 0.3 of the coming tap at 1.1, 2.1, and the third is 3.6 to its
    // left.
    falling[0]->Object().GetTransform().SetPosition({1.0F, 2.0F, 0});
    falling[1]->Object().GetTransform().SetPosition({1.3F, 2.2F, 0});
    falling[2]->Object().GetTransform().SetPosition({-2.5F, 2.0F, 0});
    // Summed before the tap, since caught packages are gone afterwards and must not be read.
    const int expected = falling[0]->Points() + falling[1]->Points();
    for (Package* package : falling) package->StopPackage();
    Tap(ScreenPointOf({1.1F, 2.1F, 0}));
    EXPECT_EQ(System().Points(), expected);
    EXPECT_EQ(panel->points.back(), expected);
    ASSERT_EQ(Falling().size(), 1U) << "both caught packages vanished in the tap's frame";
    EXPECT_EQ(Falling()[0], falling[2]);
    EXPECT_EQ(System().CurrentLife(), 3);
}

TEST_F(PackagesGame, OnlyASingleTouchThatBeganThisFrameCatches) {
    Launch();
    Frame(1.0);
    Frame(1.0);
    Package* package = Falling().at(0);
    package->StopPackage();
    // The package was stopped first, so this point stays on it for the whole test.
    const engine::Vector2 at = ScreenPointOf(package->Object().GetTransform().Position());
    struct Case {
        const char* what;
        std::vector<engine::Touch> touches;
    };
    // Each case puts a finger on the package but breaks one condition: two touches at once, or a
    // phase other than Began.
    const std::vector<Case> cases = {
        {"a second finger beside it", {{1, engine::TouchPhase::Began, at}, {2, engine::TouchPhase::Began, {10, 10}}}},
        {"a finger held down", {{3, engine::TouchPhase::Stationary, at}}},
        {"a finger sliding onto it", {{4, engine::TouchPhase::Moved, at}}},
    };
    for (const Case& c : cases) {
        for (const engine::Touch& touch : c.touches) Touch(touch.fingerId, touch.phase, touch.position);
        Frame();
        EXPECT_EQ(System().Points(), 0) << c.what;
        for (const engine::Touch& touch : c.touches) Touch(touch.fingerId, engine::TouchPhase::Ended, touch.position);
        Frame();
        Frame();
    }
    ui.Input().MoveMouse(at);
    ui.Input().PressMouse(engine::MouseButton::Left);
    Frame();
    ui.Input().ReleaseMouse(engine::MouseButton::Left);
    Frame();
    EXPECT_EQ(System().Points(), 0) << "the mouse is not a touch here";
    const int worth = package->Points();  // a caught package is gone at once
    // The final tap at the same point scores, which proves that the earlier tries failed by their
    // kind and not by their position.
    Tap(at);
    EXPECT_EQ(System().Points(), worth);
}

TEST_F(PackagesGame, ThreeDropsEndTheGameWithOneResultAndTheSceneGoes) {
    Launch();
    for (int frame = 0; frame < 2000 && results.empty(); ++frame) Frame(0.05);
    ASSERT_EQ(results.size(), 1U);
    // Each drop presents the lives left, and the zero is presented once more at the end.
    EXPECT_EQ(panel->lives, (std::vector<int>{3, 2, 1, 0, 0}));
    EXPECT_EQ(results[0].Score(), 0);
    EXPECT_EQ(results[0].GameType(), common::GameType::Packages);
    EXPECT_EQ(results[0].Ending(), GameEnding::LivesLost);
    EXPECT_NEAR(results[0].PlayTime(), elapsed - EndingBeatSeconds, 0.06)
        << "the play time is the time elapsed to the last drop, the ending's beat after it";
    EXPECT_GT(results[0].PlayTime(), 5.0F) << "the first package needs over five seconds to fall the view's height";
    EXPECT_TRUE(screens->Saw("cancel popup hidden"));
    // The popup belongs to the main scene and outlives the game, so a subscription left behind
    // would still point at the removed game.
    EXPECT_EQ(cancelPopup->OnGameCanceled().SubscriberCount(), 0U);
    EXPECT_EQ(world.FindScene("Packages"), nullptr);
    Frame(5.0);
    EXPECT_EQ(results.size(), 1U);
}

TEST_F(PackagesGame, TheClockEndsTheGameAfterItsWholeTime) {
    Launch();
    Spawner().StopSpawning();  // nothing falls, so no life is lost on the way
    for (int second = 0; second < 179; ++second) Frame(1.0);
    EXPECT_TRUE(results.empty());
    // About 179 seconds have passed; this step goes beyond 180 by about half a second, yet the
    // play time is held at 180 and the clock at zero.
    Frame(1.5);
    // The result comes only after the ending's beat, with 0.05 added to get past its end.
    Frame(EndingBeatSeconds + 0.05);
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].Ending(), GameEnding::TimeUp);
    EXPECT_FLOAT_EQ(results[0].PlayTime(), 180.0F);
    EXPECT_EQ(panel->times.back(), 0.0F);
}

TEST_F(PackagesGame, ConfirmingTheCancelPopupEndsTheGameLikeAFinish) {
    Launch();
    Frame(1.0);
    Frame(1.0);
    Package* package = Falling().at(0);
    package->StopPackage();
    Tap(ScreenPointOf(package->Object().GetTransform().Position()));
    const int caught = System().Points();
    ASSERT_GT(caught, 0);
    Frame(3.0);
    ui.Input().PressKey(engine::Key::Escape);
    Frame();
    EXPECT_EQ(screens->journal.back(), "cancel popup shown");
    cancelPopup->Confirm();
    // A canceled game reports within the Confirm call itself, without the beat that follows a lost
    // or timed-out game.
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].Score(), caught);
    EXPECT_NEAR(results[0].PlayTime(), elapsed, 1e-2);
    EXPECT_TRUE(screens->Saw("cancel popup hidden"));
    EXPECT_EQ(cancelPopup->OnGameCanceled().SubscriberCount(), 0U);
    Frame();
    EXPECT_EQ(world.FindScene("Packages"), nullptr);
}

// Without a controller the game reports nothing and keeps its scene, which
// shows what the end leaves behind.
TEST_F(PackagesGame, AtTheEndEverythingStopsWhereItIs) {
    // Loading the scene directly leaves the controller out, so nothing receives the result or
    // unloads the scene.
    auto loading = scenes.LoadSceneAsync("Packages");
    ASSERT_TRUE(loading->succeeded) << loading->error;
    Frame();
    auto* system = world.FindInScene<PackagesSystem>("Packages");
    ASSERT_NE(system, nullptr);
    system->StartGame();
    EXPECT_EQ(panel->lives, std::vector<int>{3}) << "StartGame initializes a system nobody initialized";
    for (int i = 0; i < 4; ++i) Frame(1.0);
    ASSERT_GE(system->Spawner()->Object().GetComponentsInChildren<Package>().size(), 3U);
    cancelPopup->Confirm();
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(system->IsPlaying());
    // The camera was raised to depth 2 for playing and is back at its resting depth.
    EXPECT_FLOAT_EQ(system->MainCamera()->depth, 0.0F);
    EXPECT_FALSE(system->Spawner()->IsInvoking(PackagesSpawner::TimerName));
    const auto frozen = system->Spawner()->Object().GetComponentsInChildren<Package>();
    std::vector<float> heights;
    for (const Package* package : frozen) {
        EXPECT_EQ(package->Speed(), 0.0F);
        heights.push_back(package->Object().GetTransform().Position().y);
    }
    const float timeLeft = system->CurrentTime();
    const std::size_t timerUpdates = panel->times.size();
    // Five seconds would be enough for a live timer to spawn packages and for falling ones to move
    // far, so unchanged counts, heights and time show a full stop.
    for (int i = 0; i < 5; ++i) Frame(1.0);
    const auto after = system->Spawner()->Object().GetComponentsInChildren<Package>();
    ASSERT_EQ(after.size(), frozen.size()) << "no new package, none dropped";
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i]->Object().GetTransform().Position().y, heights[i]);
    EXPECT_EQ(system->CurrentTime(), timeLeft);
    EXPECT_EQ(panel->times.size(), timerUpdates);
    EXPECT_EQ(system->CurrentLife(), 3);
    ui.Input().PressKey(engine::Key::Escape);
    Frame();
    EXPECT_FALSE(screens->Saw("cancel popup shown")) << "the back key is off after the end";
}

}  // namespace
}  // namespace app
