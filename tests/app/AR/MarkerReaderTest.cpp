// Marker readers beside their trackables: which tracking changes become
// playability requests, and only while the AR view is shown.

#include <gtest/gtest.h>

#include "app/AR/MarkerReader.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "engine/ar/Trackable.h"
#include "engine/core/Log.h"
#include "fixtures/SetField.h"
#include "fixtures/StartUpFakes.h"
#include "tests/engine/core/Harness.h"

namespace app {
namespace {

using S = engine::MarkerTrackingState;
using common::GameType;

// The log capture is the first member, so it is built before the harness and outlives it, and
// messages from scene setup and teardown fall to it as well. Tests add their markers first and
// then call Start, since the readers' fields have to be set before the scene is activated.
struct MarkerReaderScene : ::testing::Test {
    engine::LogCapture quiet;  // the trackables warn that no engine runs
    test::Harness harness;
    fixtures::RecordingStartUpUi* ui = nullptr;
    std::vector<GameType> asked;

    struct Marker {
        engine::Trackable* trackable;
        MarkerReader* reader;
    };

    // The group "UI" exists before any marker is added; its ID is the one AddMarker writes into
    // each reader's presentersParentId.
    MarkerReaderScene() { ui = &fixtures::AddInNewGroup<fixtures::RecordingStartUpUi>(harness.scene, "UI"); }

    Marker AddMarker(const std::string& name, GameType type) {
        auto& object = harness.scene.CreateRoot(name);
        auto& trackable = object.AddComponent<engine::Trackable>();
        auto& reader = object.AddComponent<MarkerReader>();
        fixtures::SetField(reader, "presentersParentId", std::string("UI"));
        fixtures::SetField(reader, "presentedGameType", type);
        // All readers append to the one list, so asked shows the order of requests across markers
        // as well as their number.
        reader.OnPlayabilityStatusRequired().Subscribe([this](GameType t) { asked.push_back(t); });
        return {&trackable, &reader};
    }

    void Start() {
        harness.world.Activate(harness.scene);
        harness.Frame();
    }
};

TEST_F(MarkerReaderScene, EachSightingAsksOnceAndOnlyWhileTheViewIsShown) {
    Marker memo = AddMarker("Memo", GameType::Memo);
    Start();
    memo.trackable->OnTrackingStateChanged(S::NoPose, S::Detected);
    EXPECT_TRUE(asked.empty()) << "the view is hidden";
    // The marker became Detected while the view was hidden and nothing was asked. Showing the view
    // makes up for that with one request, without a further tracking change.
    ui->ShowARView(true);
    EXPECT_EQ(asked.size(), 1U) << "a marker in sight when the view is shown is a sighting";

    // The list starts with one request from showing the view. Of these six changes the third
    // (ExtendedTracked to Tracked) and the sixth (NoPose to Detected) are to add one each, which
    // makes the three expected below.
    const std::pair<S, S> changes[] = {{S::Detected, S::Tracked},         {S::Tracked, S::ExtendedTracked},
                                       {S::ExtendedTracked, S::Tracked},  {S::Tracked, S::Limited},
                                       {S::Limited, S::NoPose},           {S::NoPose, S::Detected}};
    for (const auto& [previous, current] : changes) memo.trackable->OnTrackingStateChanged(previous, current);
    // Detected turning Tracked is the same sighting; the return from extended
    // tracking and the new detection after the loss are new ones.
    EXPECT_EQ(asked, (std::vector<GameType>{GameType::Memo, GameType::Memo, GameType::Memo}));

    ui->ShowARView(false);
    memo.trackable->OnTrackingStateChanged(S::Detected, S::Tracked);
    EXPECT_EQ(asked.size(), 3U);
}

TEST_F(MarkerReaderScene, EachReaderAsksForItsOwnGame) {
    Marker quiz = AddMarker("Quiz", GameType::Quiz);
    Marker packages = AddMarker("Packages", GameType::Packages);
    Start();
    ui->ShowARView(true);
    // The markers are sighted in the reverse of the order they were added, so the expected list
    // follows the sightings and not the creation order.
    packages.trackable->OnTrackingStateChanged(S::NoPose, S::Detected);
    quiz.trackable->OnTrackingStateChanged(S::NoPose, S::Detected);
    EXPECT_EQ(asked, (std::vector<GameType>{GameType::Packages, GameType::Quiz}));
}

TEST_F(MarkerReaderScene, ADestroyedReaderLeavesTheToggleAndAReaderWithoutTrackableOnlyWarns) {
    Marker memo = AddMarker("Memo", GameType::Memo);
    Marker quiz = AddMarker("Quiz", GameType::Quiz);
    auto& bare = harness.scene.CreateRoot("Bare");
    fixtures::SetField(bare.AddComponent<MarkerReader>(), "presentersParentId", std::string("UI"));
    Start();
    EXPECT_TRUE(quiet.Contains("The marker reader on Bare has no Trackable beside it"));
    // The three subscribers are Memo, Quiz and Bare: a reader without a trackable still subscribes
    // to the toggle, so it too has to leave when destroyed.
    EXPECT_EQ(ui->OnARToggleRequired().SubscriberCount(), 3U);

    // One reader with a trackable and the one without are destroyed, so three subscribers less two
    // leave Quiz. The count is read after a frame has passed.
    harness.world.Destroy(memo.trackable->Object());
    harness.world.Destroy(bare);
    harness.Frame();
    EXPECT_EQ(ui->OnARToggleRequired().SubscriberCount(), 1U);
    ui->ShowARView(true);
    quiz.trackable->OnTrackingStateChanged(S::NoPose, S::Detected);
    EXPECT_EQ(asked, (std::vector<GameType>{GameType::Quiz}));
}

}  // namespace
}  // namespace app
