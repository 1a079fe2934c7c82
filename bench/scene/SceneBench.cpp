// Loading a 1,000-object UI scene from its JSON file, and copying a
// 50-object template, as screens and games do when they open.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneManager.h"
#include "engine/ui/UiComponents.h"

namespace {

namespace fs = std::filesystem;

// A row of a list: a frame with a label, as the scene files write them.
nlohmann::json Row(int index) {
    // In nlohmann's brace lists, a list made up only of pairs that begin with a string becomes an
    // object, and other lists become arrays. The brace depth therefore decides the shape, and the
    // extra level around a lone child keeps it an array. Row 3 sits at y = 360; rows are 110 high
    // at a step of 120, leaving gaps of 10.
    return {{"name", "Row" + std::to_string(index)},
            {"components",
             {{{"type", "RectTransform"}, {"anchoredPosition", {0, index * 120}}, {"sizeDelta", {900, 110}}},
              {{"type", "Image"}, {"color", {0.93, 0.95, 0.98, 1}}, {"imageType", 2}}}},
            {"children",
             {{{"name", "Label"},
               {"components",
                {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                 {{"type", "TextLabel"}, {"text", "Wiersz " + std::to_string(index)}, {"fontSize", 40}}}}}}}};
}

// `rows` rows of two objects each under one canvas object.
nlohmann::json ListScene(int rows) {
    // Starting from an explicit array makes zero rows give an empty list rather than null.
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) children.push_back(Row(i));
    // The result holds 1 + 2 * rows objects, which the "objects" counters below repeat as
    // constants: 1001 for 500 rows and 51 for 25.
    return {{"objects", {{{"name", "List"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}}}}};
}

struct Content {
    // The process id keeps benchmark processes running at the same time out of each other's
    // folder, which the destructor deletes whole.
    fs::path folder = fs::temp_directory_path() / ("markerplay-scene-bench-" + std::to_string(::getpid()));
    Content() {
        fs::create_directories(folder / "scenes");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a scene manager reads it.
        std::ofstream(folder / "scenes" / "List.json") << ListScene(500).dump(2);
    }
    ~Content() { fs::remove_all(folder); }
};

void LoadThousandObjectScene(benchmark::State& state) {
    Content content;
    engine::VirtualClock clock;
    engine::World world(clock, 1);
    engine::ComponentRegistry registry;
    engine::RegisterUiComponents(registry);
    engine::SceneManager scenes(world, registry, content.folder.string());
    for (auto _ : state) {
        auto loaded = scenes.LoadSceneAsync("List");
        if (!loaded->succeeded) state.SkipWithError(loaded->error.c_str());
        // Unloading and the step after it stay outside the timing, and they come before the next
        // load so that scenes don't pile up in the world.
        state.PauseTiming();
        scenes.UnloadSceneAsync("List");
        world.Step();
        state.ResumeTiming();
    }
    state.counters["objects"] = 1001;
}
BENCHMARK(LoadThousandObjectScene)->Unit(benchmark::kMillisecond);

void CopyFiftyObjectTemplate(benchmark::State& state) {
    Content content;
    engine::VirtualClock clock;
    engine::World world(clock, 1);
    engine::ComponentRegistry registry;
    engine::RegisterUiComponents(registry);
    engine::SceneManager scenes(world, registry, content.folder.string());
    // Built straight from JSON in memory, so the timed copies involve no scene file.
    auto built = scenes.Build("Template", "template", ListScene(25));
    if (!built) {
        state.SkipWithError(built.Failure().Text().c_str());
        return;
    }
    engine::Scene& scene = world.AddScene(std::move(built).Value());
    world.Activate(scene);
    engine::SceneObject& original = *scene.Find("List");
    // Copies go under a parent of their own, which leaves the template unchanged and lets the
    // clean-up below remove them all without touching it.
    engine::SceneObject& parent = scene.CreateRoot("Copies");
    int made = 0;
    for (auto _ : state) {
        auto copy = scenes.Instantiate(original, parent);
        if (!copy) {
            state.SkipWithError(copy.Failure().Text().c_str());
            break;
        }
        // Siblings need distinct names for the next copy to be accepted.
        copy.Value()->SetName("Copy" + std::to_string(made));
        // Clearing after every 64 copies bounds the scene at 64 * 51 = 3264 copied objects, and
        // spreads the cost of pausing the timer over many iterations. The counter isn't reset, so
        // names stay distinct across batches.
        if (++made % 64 == 0) {
            state.PauseTiming();
            for (const auto& child : parent.Children()) world.Destroy(*child);
            world.Step();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = 51;
}
BENCHMARK(CopyFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
