// UI frame costs:
//   SampleSceneSoftware/1080x1920   drawing the sample scene with the software renderer
//   SampleSceneWindow               the same into a window's accelerated renderer
//                                   (skipped with no display)
//   HeadlessFrame/500               one frame of 500 widgets with no drawing: layout,
//                                   pointer routing and the widgets' own ticks
//   Anchor/HeadlessFrame/500        the plainest program doing that frame's work:
//                                   500 rectangles in an array, resolved against
//                                   their group's, a hit test from the top and one
//                                   virtual tick per widget
// and the clearing anchors of bench/anchors/ClearAnchors.h. The drawing
// benchmarks run bench/support/WarmUp.h's warm-up first.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "bench/anchors/ClearAnchors.h"
#include "bench/support/WarmUp.h"
#include "bench/ui/SampleWorld.h"
#include "engine/front/OffscreenView.h"
#include "engine/front/SdlWindow.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiComponents.h"

namespace {

using namespace engine;
using bench::SampleWorld;

void SampleSceneSoftware(benchmark::State& state) {
    SampleWorld sample;
    if (!sample.Load()) {
        state.SkipWithError("the sample scene or the font did not load");
        return;
    }
    auto view = OffscreenView::Create(1080, 1920, *sample.font);
    bench::WarmUp([&] { view->Draw(sample.ui); });
    for (auto _ : state) view->Draw(sample.ui);
}
BENCHMARK(SampleSceneSoftware)->Name("SampleSceneSoftware/1080x1920")->Unit(benchmark::kMillisecond);

void SampleSceneWindow(benchmark::State& state) {
    if (!SdlWindow::DisplayAvailable() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SampleWorld sample;
    if (!sample.Load()) {
        state.SkipWithError("the sample scene or the font did not load");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1080, 1920, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError("no accelerated renderer");
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name ? info.name : "?");
    {
        SdlRenderer drawer(*renderer, *sample.font);
        DrawList list;
        const auto fit = CanvasFit::For(sample.ui.CanvasSize(), {1080, 1920});
        const auto frame = [&] {
            sample.ui.BuildDrawList(list);
            drawer.Draw(list, fit);
            // Waits for the GPU so that the figure is the frame's, not the queueing's.
            SDL_RenderFlush(renderer);
            std::uint32_t pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            benchmark::DoNotOptimize(pixel);
        };
        bench::WarmUp(frame);
        for (auto _ : state) frame();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}
BENCHMARK(SampleSceneWindow)->Unit(benchmark::kMillisecond);

// Built by appending: GCC 12 warns falsely on `"literal" + std::to_string(n)`.
std::string Numbered(const char* prefix, int n) {
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}

void HeadlessFrame(benchmark::State& state) {
    VirtualClock clock;
    World world(clock, 1);
    UiSystem ui(world);
    auto font = TtfFont::OpenSystemFont();
    if (font) ui.SetFont(*font);
    Scene& scene = world.CreateScene("Bench");
    SceneObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<Canvas>();
    const auto widgets = static_cast<int>(state.range(0));
    // Rows of ten, in groups of fifty: a plain image, a button with its
    // image, and a label, in turn.
    SceneObject* group = nullptr;
    for (int i = 0; i < widgets; ++i) {
        if (i % 50 == 0) {
            group = &canvas.CreateChild(Numbered("Group", i / 50));
            group->AddComponent<RectTransform>().layout = RectLayout::Fill();
            group->AddComponent<CanvasGroup>();
        }
        SceneObject& object = group->CreateChild(Numbered("W", i));
        auto& rect = object.AddComponent<RectTransform>();
        rect.layout = {{0, 0}, {0, 0}, {static_cast<float>(i % 10) * 108, static_cast<float>(i / 10) * 38}, {100, 34}, {0, 0}};
        if (i % 3 == 2) {
            object.AddComponent<TextLabel>().SetText(Numbered("Etykieta ", i));
        } else {
            auto& image = object.AddComponent<Image>();
            if (i % 3 == 1) object.AddComponent<Button>().targetGraphic = &image;
        }
    }
    world.Activate(scene);
    float x = 0;
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 7;
        ui.Input().MoveMouse({x, x});  // hover moves across the buttons
        clock.Advance(1.0 / 60);
        world.Step();
        ui.Input().BeginFrame();
    }
}
BENCHMARK(HeadlessFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

class PlainWidget {
public:
    virtual ~PlainWidget() = default;
    virtual void Tick(float delta) = 0;
};

class PlainHover final : public PlainWidget {
public:
    void Tick(float delta) override { hovered += delta; }
    float hovered = 0;
};

struct PlainRect {
    RectLayout layout;
    int parent;  // -1: the canvas
    Rect area;
};

void HeadlessFrameAnchor(benchmark::State& state) {
    const auto widgets = static_cast<int>(state.range(0));
    std::vector<PlainRect> rects;
    std::vector<std::unique_ptr<PlainWidget>> ticking;
    int group = -1;
    for (int i = 0; i < widgets; ++i) {
        if (i % 50 == 0) {
            rects.push_back({RectLayout::Fill(), -1, {}});
            group = static_cast<int>(rects.size()) - 1;
        }
        rects.push_back(
            {{{0, 0}, {0, 0}, {static_cast<float>(i % 10) * 108, static_cast<float>(i / 10) * 38}, {100, 34}, {0, 0}},
             group,
             {}});
        ticking.push_back(std::make_unique<PlainHover>());
    }
    const Rect canvas{0, 0, 1080, 1920};
    float x = 0;
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 7;
        for (PlainRect& rect : rects) {
            rect.area = RectLayout::Resolve(
                rect.layout, rect.parent < 0 ? canvas : rects[static_cast<std::size_t>(rect.parent)].area);
        }
        const PlainRect* hit = nullptr;
        for (auto it = rects.rbegin(); it != rects.rend() && !hit; ++it) {
            if (it->parent >= 0 && it->area.Contains({x, x})) hit = &*it;
        }
        benchmark::DoNotOptimize(hit);
        for (const auto& widget : ticking) widget->Tick(1.0F / 60);
    }
}
BENCHMARK(HeadlessFrameAnchor)->Name("Anchor/HeadlessFrame")->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
