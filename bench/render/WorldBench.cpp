// World costs, one core:
//   PhysicsStep/200         200 moving box colliders, one trigger under them
//                           and 10 box queries: moving, querying and the
//                           Physics phase's contacts
//   WorldFrameSoftware/1080x1920   drawing a frame of the camera picture (a new
//                           one every other frame: a 30 fps camera in a 60 fps
//                           loop), 50 tilted boxes and the UI sample canvas
//                           with the software renderer; the sample's opaque
//                           full-screen backdrop is switched off, as over a
//                           camera view, so that the picture and the boxes show
//   WorldFrameHeadless      one frame of the same world with no drawing
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/front/OffscreenView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "bench/ui/SampleWorld.h"

namespace {

using namespace engine;

// Only the loop is timed: moving the boxes, the ten queries and one direct OnFrame call. The world
// is stepped once beforehand and not again, so the other phases of a frame add nothing to the
// figure.
void PhysicsStep(benchmark::State& state) {
    VirtualClock clock;
    World world{clock, 1};
    Physics physics{world};
    Scene& scene = world.CreateScene("Bench");
    const int count = static_cast<int>(state.range(0));
    std::vector<Transform*> boxes;
    for (int i = 0; i < count; ++i) {
        auto& object = scene.CreateRoot("Box" + std::to_string(i));
        // The layer must stay the one passed to LayerBit in the queries below, or they stop
        // matching these boxes.
        object.SetLayer(8);
        object.AddComponent<BoxCollider>();
        boxes.push_back(&object.GetTransform());
    }
    auto& floor = scene.CreateRoot("Floor");
    // The floor's centre lies near the bottom of the boxes' path, which runs from y = 5 down to
    // just above -6, so during the run boxes keep moving into the trigger and leaving it when they
    // wrap to the top.
    floor.GetTransform().localPosition = {0, -5.5F, 0};
    auto& trigger = floor.AddComponent<BoxCollider>();
    trigger.size = {12, 1, 10};
    trigger.isTrigger = true;
    world.Activate(scene);
    clock.Advance(1.0 / 60);
    world.Step();

    std::size_t found = 0;
    float time = 0;
    for (auto _ : state) {
        time += 1.0F / 60;
        for (int i = 0; i < count; ++i) {
            // The phase spreads the boxes over the view and makes the motion repeatable. At time
            // 0, box 10 has phase 3.7, so x = sin(3.7) * 2.5, about -1.32, and y = 5 - 3.7 = 1.3.
            // The boxes fall at 3 units a second and fmod wraps them after 11 units, about every
            // 220 iterations.
            const float phase = static_cast<float>(i) * 0.37F;
            boxes[static_cast<std::size_t>(i)]->localPosition = {std::sin(phase) * 2.5F,
                                                                  5 - std::fmod(time * 3 + phase, 11.0F), 0};
        }
        // The query centres take x from -2 to 2 twice while y climbs from -5 to 4, so they cross
        // the falling boxes diagonally. The depth of 1000 makes each query reach the boxes at z =
        // 0 from its centre at z = -10.
        for (int q = 0; q < 10; ++q) {
            found += physics.OverlapBox({static_cast<float>(q % 5) - 2, static_cast<float>(q) - 5, -10},
                                        {0.5F, 0.5F, 1000}, {}, LayerBit(8)).size();
        }
        physics.OnFrame(world);
    }
    // Keeps the summed query results in use, so the optimiser can't drop them.
    benchmark::DoNotOptimize(found);
}
BENCHMARK(PhysicsStep)->Arg(200)->Unit(benchmark::kMicrosecond);

// Stands in for a camera: Next raises the version and leaves the pixels alone, so a new picture
// costs nothing to produce here.
class ChangingPicture final : public IBackgroundPicture {
public:
    ChangingPicture() : picture(640, 480, {90, 110, 120, 255}) {}
    bool PictureShown() const override { return true; }
    const Texture& Picture() const override { return picture; }
    std::uint64_t PictureVersion() const override { return version; }
    void Next() { ++version; }

private:
    Texture picture;
    std::uint64_t version = 1;
};

// The render system is built from the sample's world and UI, and `ui` and `font` are references
// into the sample, so `sample` has to stay the first member.
struct BusyWorld {
    bench::SampleWorld sample;
    RenderSystem render{sample.world, sample.ui};
    ChangingPicture picture;
    UiSystem& ui = sample.ui;
    std::unique_ptr<TtfFont>& font = sample.font;

    bool Load() {
        if (!sample.Load()) return false;
        SceneObject* backdrop = sample.world.FindScene("UiSample")->Find("UiSample/Background");
        if (backdrop == nullptr) return false;
        backdrop->SetActive(false);
        render.Add(picture);
        Scene& scene = sample.world.CreateScene("Boxes");
        auto& cameraObject = scene.CreateRoot("Camera");
        cameraObject.GetTransform().localPosition = {0, 0, -10};
        auto& camera = cameraObject.AddComponent<Camera>();
        // The camera must not clear, or it would wipe the background picture before the boxes are
        // drawn over it.
        camera.clearFlags = CameraClearFlags::Nothing;
        for (int i = 0; i < 50; ++i) {
            auto& box = scene.CreateRoot("Box" + std::to_string(i));
            // Five columns by ten rows, one unit apart; i / 5 is an integer division on purpose.
            // Box 23 lands at x = 3 - 2 = 1 and y = 4 - 4.5 = -0.5, tilted by 61 - 50 = 11 and 9
            // degrees.
            box.GetTransform().localPosition = {static_cast<float>(i % 5) - 2, static_cast<float>(i / 5) - 4.5F, 0};
            box.GetTransform().SetEulerAngles({static_cast<float>(i * 7 % 100) - 50, static_cast<float>(i * 3 % 30), 0});
            auto& mesh = box.AddComponent<MeshRenderer>();
            mesh.size = {0.6F, 0.6F, 0.6F};
            mesh.front.color = {0.8F, 0.5F, 0.2F, 1};
            mesh.sides.color = {0.6F, 0.35F, 0.15F, 1};
            mesh.caps.color = {0.9F, 0.7F, 0.4F, 1};
        }
        sample.world.Activate(scene);
        sample.clock.Advance(1.0 / 60);
        sample.world.Step();
        return true;
    }
};

void WorldFrameSoftware(benchmark::State& state) {
    BusyWorld busy;
    if (!busy.Load()) {
        state.SkipWithError("the sample scene or the font did not load");
        return;
    }
    auto view = OffscreenView::Create(1080, 1920, *busy.font);
    busy.ui.SetScreenSize({1080, 1920});
    long frame = 0;
    for (auto _ : state) {
        // Even frames get a new version, starting with the first, so 100 iterations bring 50 new
        // pictures. The world isn't stepped in this loop, which keeps the figure to drawing alone.
        if (frame++ % 2 == 0) busy.picture.Next();
        view->Draw(busy.ui);
    }
    // A total for the run, not a rate: read it against the iteration count.
    state.counters["uploads"] = static_cast<double>(view->Renderer().PictureUploads());
}
BENCHMARK(WorldFrameSoftware)->Name("WorldFrameSoftware/1080x1920")->Unit(benchmark::kMillisecond);

void WorldFrameHeadless(benchmark::State& state) {
    BusyWorld busy;
    if (!busy.Load()) {
        state.SkipWithError("the sample scene or the font did not load");
        return;
    }
    for (auto _ : state) {
        busy.sample.clock.Advance(1.0 / 60);
        busy.sample.world.Step();
        busy.ui.Input().BeginFrame();
    }
}
BENCHMARK(WorldFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
