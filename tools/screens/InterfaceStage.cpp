/*
 * Builds the running interface, drawn offscreen, and lets a caller steer it frame by frame. The
 * constructor wires services, tracking, scene loading and renderers before the interface scene
 * loads, then adds the game controllers in a scene of their own. Calls that wait for something do
 * so by running frames of the virtual clock. If construction fails, Error() tells the reason and
 * the mediator stays null, so Loaded() has to be checked before the other calls.
 */
#include "tools/screens/InterfaceStage.h"

#include <filesystem>
#include <string_view>
#include <type_traits>

#include "app/Main/AppComponents.h"
#include "engine/ar/ARCamera.h"
#include "engine/ar/InlineFrameFeed.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/ar/VideoMarkerDetector.h"
#include "tools/screens/ScreenAudit.h"

namespace tools::screens {
namespace {

// Gives a game's controller the name of its scene, through its designer
// fields as a scene file would, so that a game that ends unloads it.
struct SceneNameField {
    std::string value;
    template <class F>
    void Field(const char* name, F& field) {
        // Visit offers fields of several types; for those that are not strings the assignment must
        // not even be compiled.
        if constexpr (std::is_same_v<F, std::string>) {
            if (std::string_view(name).ends_with("SceneName")) field = value;
        }
    }
};

template <class Controller>
Controller& AddController(engine::SceneObject& games, std::string sceneName) {
    auto& controller = games.AddComponent<Controller>();
    SceneNameField field{std::move(sceneName)};
    controller.Visit(field);
    return controller;
}

}  // namespace

InterfaceStage::InterfaceStage(const std::string& contentFolder) : font(engine::TtfFont::OpenSystemFont()), contentFolder(contentFolder) {
    // Checked first, as the UI and the offscreen views below are both given the font.
    if (!font) {
        error = "no system font (install fonts-dejavu-core)";
        return;
    }
    ui.SetFont(*font);
    world.Services().Set<engine::IDateCulture>(dates);
    auto pattern = std::make_unique<PatternCamera>();
    // Taken before the move below: ownership passes to the frame feed, while ShowCamera goes on
    // using this pointer.
    camera = pattern.get();
    tracking = std::make_unique<engine::MarkerTrackingEngine>(
        std::make_unique<engine::InlineFrameFeed>(std::move(pattern)), std::make_unique<engine::VideoMarkerDetector>(),
        engine::TrackingSettings{});
    engine::InstallMarkerTracking(world, *tracking);
    app::RegisterAppComponents(registry);
    scenes = std::make_unique<engine::SceneManager>(world, registry, contentFolder);
    world.SetSceneLoading(*scenes);
    for (const ShotSize& size : ShotSizes) {
        // views[i] belongs to ShotSizes[i]; Shot relies on that order.
        views.push_back(engine::OffscreenView::Create(size.width, size.height, *font));
        if (!views.back()) {
            error = "no offscreen renderer";
            return;
        }
    }
    session =
        std::make_unique<engine::DriveSession>(stepper, views.front().get(), std::filesystem::temp_directory_path());
    auto loaded = scenes->LoadSceneAsync("Interface");
    if (!loaded->succeeded) {
        error = loaded->error;
        return;
    }
    // The controllers live apart from the game scenes, so unloading a game leaves them in place to
    // launch the next.
    engine::Scene& tour = world.CreateScene("Tour");
    engine::SceneObject& games = tour.CreateRoot("Games");
    memo = &AddController<app::MemoController>(games, "Memo");
    quiz = &AddController<app::QuizController>(games, "Quiz");
    simonSays = &AddController<app::SimonSaysController>(games, "SimonSays");
    packages = &AddController<app::PackagesController>(games, "Packages");
    world.Activate(tour);
    stepper.Step();
    mediator = world.FindInScene<app::UIMediator>("Interface");
    if (mediator == nullptr) error = "the interface scene has no UIMediator";
}

nlohmann::json InterfaceStage::Drive(const nlohmann::json& command) {
    return nlohmann::json::parse(session->Execute(command.dump()));
}

void InterfaceStage::Seconds(double seconds) {
    // Sixty frames to a second, rounded to the nearest: 0.2 s runs 12 frames, 3.3 s runs 198.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) stepper.Step();
}

void InterfaceStage::EndGame() {
    // PlayGame calls this before it launches, so having nothing to end must be harmless.
    if (playing.empty()) return;
    // A game that ended has had its scene unloaded by its controller.
    if (world.FindScene(playing) != nullptr) (void)scenes->UnloadSceneAsync(playing);
    playing.clear();
    stepper.Step();
}

engine::Texture InterfaceStage::Shot(const ShotSize& size) {
    for (std::size_t i = 0; i < std::size(ShotSizes); ++i) {
        // Matched by address, not by value: a copy of a ShotSize throws even when its numbers are
        // right.
        if (&ShotSizes[i] == &size) return views[i]->Render(ui);
    }
    throw std::invalid_argument("not one of ShotSizes");
}

void InterfaceStage::StartCamera() {
    if (!tracking->Initialize()) throw std::runtime_error("the stage's camera did not start");
    Get<engine::ARCamera>("MainUI/CameraView").SetEnabled(true);
    stepper.Step();
}

void InterfaceStage::ShowCamera(CameraPicture picture) {
    // PatternCamera hands a picture over once, so asking for the present one brings no new frame;
    // without this return the wait below would run out and throw.
    if (!camera->Show(picture)) return;
    const auto& view = Get<engine::ARCamera>("MainUI/CameraView");
    // Read before any frame runs, so that a changed version means the view took a new frame. The
    // wait lasts at most 10 frames.
    const std::uint64_t shown = view.BackgroundVersion();
    for (int frame = 0; frame < 10 && view.BackgroundVersion() == shown; ++frame) stepper.Step();
    if (view.BackgroundVersion() == shown) throw std::runtime_error("the camera view did not take the new picture");
}

std::vector<std::string> InterfaceStage::Audit() const { return AuditScreen(ui, *font); }

}  // namespace tools::screens
