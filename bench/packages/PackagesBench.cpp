// One frame of Catch the package with 30 packages falling, on the shipped
// scene, one core:
//   PackagesFrameHeadless             the game's tick and the packages' fall,
//                                     collision queries and the floor's contacts,
//                                     the frame loop's phases and the UI layout
//   PackagesFrameSoftware/1080x1920   the same, then the frame drawn by the
//                                     software renderer
// A tap every frame, so the box query runs each time; it aims beside the
// packages so that they stay. The clock moves a microsecond per frame, so
// the packages are still falling in view at the end of any run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Main/AppComponents.h"
#include "app/Packages/Package.h"
#include "app/Packages/PackagesSpawner.h"
#include "app/Packages/PackagesSystem.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "engine/front/OffscreenView.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "fixtures/RecordingGameScreens.h"
#include "fixtures/SetField.h"
#include "fixtures/ShippedContent.h"

namespace {

constexpr std::size_t PackageCount = 30;

class NullPackagesPanel final : public engine::Component, public app::IPackagesPresenter {
public:
    void UpdateTimer(float) override {}
    void UpdatePoints(int) override {}
    void UpdateLife(int) override {}
};

struct PackagesWorld : fixtures::ShippedContent {
    engine::UiSystem ui{world};
    engine::Physics physics{world};
    engine::RenderSystem render{world, ui};
    app::PackagesSystem* system = nullptr;
    engine::Vector2 besideThePackages;

    PackagesWorld() : ShippedContent(5) {
        app::RegisterAppComponents(registry);
        engine::Scene& main = world.CreateScene("Main");
        engine::SceneObject& mainUi = Group(main.CreateRoot("MainUI"), "MAIN_UI");
        mainUi.AddComponent<fixtures::RecordingGameScreens>();
        Group(mainUi.CreateChild("CancelPopup"), "CANCEL_POPUP").AddComponent<fixtures::CancelPopup>();
        Group(mainUi.CreateChild("PackagesPanel"), "PACKAGES_PANEL").AddComponent<NullPackagesPanel>();
        world.Activate(main);
    }

    static engine::SceneObject& Group(engine::SceneObject& object, const std::string& id) {
        object.AddComponent<app::ReferencesParent>(id);
        return object;
    }

    void Frame(double seconds) {
        clock.Advance(seconds);
        world.Step();
        ui.Input().BeginFrame();
    }

    // The scene playing with 30 packages spread down the view.
    bool Load() {
        if (!LoadScene("Packages").empty()) return false;
        Frame(1.0 / 60);
        system = world.FindInScene<app::PackagesSystem>("Packages");
        if (system == nullptr) return false;
        fixtures::SetField(*system, "maxLife", 1000);
        system->StartGame();
        app::PackagesSpawner& spawner = *system->Spawner();
        spawner.StopSpawning();
        fixtures::SetField(spawner, "delayTime", 0.01F);
        spawner.StartSpawning();
        for (int frame = 0; frame < 1000 && Packages().size() < PackageCount; ++frame) Frame(0.01);
        spawner.StopSpawning();
        const auto packages = Packages();
        if (packages.size() != PackageCount) return false;
        for (std::size_t i = 0; i < packages.size(); ++i) {
            engine::Transform& transform = packages[i]->Object().GetTransform();
            const engine::Vector3 at = transform.Position();
            transform.SetPosition({at.x, 7.0F - 0.3F * static_cast<float>(i), at.z});
        }
        const engine::Camera& camera = *system->MainCamera();
        const engine::Vector3 corner = camera.WorldToScreenPoint({-camera.orthographicSize * camera.Aspect() + 0.2F, -6, 0});
        besideThePackages = {corner.x, corner.y};
        return true;
    }
    std::vector<app::Package*> Packages() const {
        return system->Spawner()->Object().GetComponentsInChildren<app::Package>();
    }
    void TappedFrame() {
        ui.Input().SetTouch({1, engine::TouchPhase::Began, besideThePackages});
        ui.Input().SetTouch({1, engine::TouchPhase::Ended, besideThePackages});
        Frame(1e-6);
    }
};

void PackagesFrameHeadless(benchmark::State& state) {
    PackagesWorld game;
    if (!game.Load()) {
        state.SkipWithError("the packages scene did not load or spawn");
        return;
    }
    for (auto _ : state) game.TappedFrame();
    state.counters["packages"] = static_cast<double>(game.Packages().size());
}
BENCHMARK(PackagesFrameHeadless)->Unit(benchmark::kMicrosecond);

void PackagesFrameSoftware(benchmark::State& state) {
    PackagesWorld game;
    auto font = engine::TtfFont::OpenSystemFont();
    if (!font || !game.Load()) {
        state.SkipWithError("the packages scene or the font did not load");
        return;
    }
    auto view = engine::OffscreenView::Create(1080, 1920, *font);
    game.ui.SetScreenSize({1080, 1920});
    for (auto _ : state) {
        game.TappedFrame();
        view->Draw(game.ui);
    }
    state.counters["packages"] = static_cast<double>(game.Packages().size());
}
BENCHMARK(PackagesFrameSoftware)->Name("PackagesFrameSoftware/1080x1920")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
