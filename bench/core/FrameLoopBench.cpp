// One frame with 10,000 ticking components and 1,000 sequences waiting on the
// clock, on the virtual clock so that only the engine's own work is measured.

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

class Ticker : public engine::Component {
public:
    float accumulated = 0.0F;

protected:
    void Update() override { accumulated += Time().deltaTime; }
};

class Waiter : public engine::Component {
protected:
    void Start() override { StartSequence(Loop()); }

private:
    // The loop never ends, so each waiter goes back to waiting after every wake-up and the load
    // lasts for the whole run.
    engine::Sequence Loop() {
        while (true) co_await engine::WaitSeconds(0.5);
    }
};

void BM_Frame(benchmark::State& state) {
    engine::VirtualClock clock;
    engine::World world(clock, 1);
    auto& scene = world.CreateScene("Bench");
    const auto tickers = static_cast<int>(state.range(0));
    const auto waiters = static_cast<int>(state.range(1));
    // 10,000 tickers become 100 parents with 100 children each. The division drops a remainder, so
    // the argument is kept a multiple of 100.
    for (int group = 0; group < tickers / 100; ++group) {
        auto& parent = scene.CreateRoot("Group" + std::to_string(group));
        for (int i = 0; i < 100; ++i) parent.CreateChild("Ticker" + std::to_string(i)).AddComponent<Ticker>();
    }
    auto& waiting = scene.CreateRoot("Waiters");
    for (int i = 0; i < waiters; ++i) waiting.CreateChild("Waiter" + std::to_string(i)).AddComponent<Waiter>();
    world.Activate(scene);
    // Stepped once before the timed loop, so the work of the first frame stays out of the
    // measurement.
    world.Step();
    for (auto _ : state) {
        // Time moves only here. At a sixtieth of a second per step, a wait of 0.5 seconds spans
        // about 30 measured frames.
        clock.Advance(1.0 / 60.0);
        world.Step();
    }
    state.counters["components"] = tickers;
    state.counters["sequences"] = static_cast<double>(world.Sequences().PendingWaits());
}

BENCHMARK(BM_Frame)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
