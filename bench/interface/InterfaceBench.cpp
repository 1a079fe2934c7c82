// Frame costs of the full interface scene while panels switch (each switch a
// 0.3 s fade-out, a 0.3 s fade-in and the background's cross-fade), one
// iteration per frame, a switch every 40 frames:
//   PanelSwitchHeadless             frames with no drawing: layout, input, tweens, ticks
//   PanelSwitchSoftware/1080x1920   the same frames drawn by the software renderer
//   InterfaceWithCameraSoftware/1080x1920   the marker tracker on the synthetic
//                                   camera, its view on (as once the camera
//                                   permission is granted), switching between
//                                   the main menu and the camera panel, drawn
//   InterfaceWithCameraSoftwareNoDetection/1080x1920   the same with a detector
//                                   that finds nothing and costs nothing: the
//                                   camera picture's own drawing cost
//   LoadInterfaceScene              the interface scene loaded afresh, its
//                                   pictures read from disk each time, as at a
//                                   cold start
// with the clearing anchors of bench/anchors/ClearAnchors.h. The frame
// benchmarks run bench/support/WarmUp.h's warm-up first.
// Counters: the process's anonymous resident memory (heap and anonymous
// mappings: the client's own) and its whole resident set after the frames,
// in MB (from /proc/self/status).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/Main/AppComponents.h"
#include "app/UI/Panels/PanelsController.h"
#include "bench/anchors/ClearAnchors.h"
#include "bench/support/WarmUp.h"
#include "engine/ar/ARCamera.h"
#include "engine/ar/CameraSelection.h"
#include "engine/ar/InlineFrameFeed.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/ar/SyntheticCameraSource.h"
#include "engine/front/OffscreenView.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TtfFont.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

class FindsNothing final : public IMarkerDetector {
public:
    std::vector<MarkerDetection> Detect(const GrayImage&) override { return {}; }
    void Reset() override {}
};

// The tracker on the synthetic camera; `detect` false puts FindsNothing in
// place of the real detector.
Result<MarkerTracking> SyntheticTracking(bool detect) {
    ARSettings settings;
    settings.camera = "synthetic";
    if (detect) return CreateMarkerTracking(settings);
    auto selection = ParseCameraSelection(settings.camera);
    if (!selection) return std::move(selection).Failure();
    std::unique_ptr<ICameraSource> source = CreateCameraSource(selection.Value());
    MarkerTracking out;
    out.synthetic = static_cast<SyntheticCameraSource*>(source.get());
    out.engine = std::make_unique<MarkerTrackingEngine>(std::make_unique<InlineFrameFeed>(std::move(source)),
                                                        std::make_unique<FindsNothing>(), TrackingSettings{});
    return out;
}

// A /proc/self/status figure in MB, or -1.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == key + ":") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
        std::getline(status, name);
    }
    return -1;
}

struct InterfaceWorld {
    VirtualClock clock;
    // Outlives every scene of the world.
    MarkerTracking tracking;
    World world{clock, 1};
    ComponentRegistry registry;
    std::unique_ptr<SceneManager> scenes;
    UiSystem ui{world};
    std::unique_ptr<TtfFont> font = TtfFont::OpenSystemFont();
    app::PanelsController* panels = nullptr;
    long frame = 0;

    std::unique_ptr<RenderSystem> render;

    bool Load() {
        if (!font) return false;
        ui.SetFont(*font);
        app::RegisterAppComponents(registry);
        scenes = std::make_unique<SceneManager>(world, registry, std::string(MARKERPLAY_SOURCE_DIR) + "/content");
        world.SetSceneLoading(*scenes);
        if (!scenes->LoadSceneAsync("Interface")->succeeded) return false;
        Step();
        panels = world.FindInScene<app::PanelsController>("Interface");
        return panels != nullptr;
    }
    // The tracker on the synthetic camera and the camera view, before the scene loads.
    bool LoadWithCamera(bool detect = true) {
        auto created = SyntheticTracking(detect);
        if (!created) return false;
        tracking = std::move(created.Value());
        InstallMarkerTracking(world, *tracking.engine);
        render = std::make_unique<RenderSystem>(world, ui);
        if (!Load()) return false;
        // What the camera permission's grant does: the tracker starts, the view shows.
        auto* view = world.FindInScene<ARCamera>("Interface");
        if (view == nullptr || !tracking.engine->Initialize()) return false;
        view->SetEnabled(true);
        return true;
    }
    void Step() {
        clock.Advance(1.0 / 60);
        world.Step();
    }
    // One frame; every 40th starts a switch between the main menu and `other`.
    void SwitchingFrame(app::PanelType other = app::PanelType::GameSelection) {
        if (frame++ % 40 == 0) panels->TogglePanel((frame / 40) % 2 == 0 ? app::PanelType::MainMenu : other);
        Step();
    }
    void Report(benchmark::State& state) {
        state.counters["anonMB"] = StatusMegabytes("RssAnon");
        state.counters["rssMB"] = StatusMegabytes("VmRSS");
    }
};

void PanelSwitchHeadless(benchmark::State& state) {
    InterfaceWorld ui;
    if (!ui.Load()) {
        state.SkipWithError("the interface scene or the font did not load");
        return;
    }
    bench::WarmUp([&] { ui.SwitchingFrame(); });
    for (auto _ : state) ui.SwitchingFrame();
    ui.Report(state);
}
BENCHMARK(PanelSwitchHeadless)->Unit(benchmark::kMicrosecond);

// Frames switching between the main menu and `other`, each drawn into a
// phone-sized offscreen view.
void DrawSwitchingFrames(benchmark::State& state, InterfaceWorld& ui, app::PanelType other) {
    auto view = OffscreenView::Create(1080, 1920, *ui.font);
    if (!view) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    const auto frame = [&] {
        ui.SwitchingFrame(other);
        view->Draw(ui.ui);
    };
    bench::WarmUp(frame);
    for (auto _ : state) frame();
    state.counters["uploads"] = static_cast<double>(view->Renderer().PictureUploads());
    ui.Report(state);
}

void PanelSwitchSoftware(benchmark::State& state) {
    InterfaceWorld ui;
    if (!ui.Load()) {
        state.SkipWithError("the interface scene or the font did not load");
        return;
    }
    DrawSwitchingFrames(state, ui, app::PanelType::GameSelection);
}
BENCHMARK(PanelSwitchSoftware)->Name("PanelSwitchSoftware/1080x1920")->Unit(benchmark::kMillisecond);

void InterfaceWithCameraSoftware(benchmark::State& state) {
    InterfaceWorld ui;
    if (!ui.LoadWithCamera()) {
        state.SkipWithError("the interface scene, the font or the synthetic camera did not load");
        return;
    }
    DrawSwitchingFrames(state, ui, app::PanelType::ArPanel);
}
BENCHMARK(InterfaceWithCameraSoftware)->Name("InterfaceWithCameraSoftware/1080x1920")->Unit(benchmark::kMillisecond);

void InterfaceWithCameraSoftwareNoDetection(benchmark::State& state) {
    InterfaceWorld ui;
    if (!ui.LoadWithCamera(false)) {
        state.SkipWithError("the interface scene, the font or the synthetic camera did not load");
        return;
    }
    DrawSwitchingFrames(state, ui, app::PanelType::ArPanel);
}
BENCHMARK(InterfaceWithCameraSoftwareNoDetection)
    ->Name("InterfaceWithCameraSoftwareNoDetection/1080x1920")
    ->Unit(benchmark::kMillisecond);

void LoadInterfaceScene(benchmark::State& state) {
    for (auto _ : state) {
        InterfaceWorld ui;
        if (!ui.Load()) {
            state.SkipWithError("the interface scene or the font did not load");
            return;
        }
    }
}
BENCHMARK(LoadInterfaceScene)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
