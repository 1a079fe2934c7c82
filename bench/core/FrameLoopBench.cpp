// One frame with 10,000 ticking components and 1,000 sequences waiting on the
// clock, on the virtual clock so that only the engine's own work is measured:
//   BM_Frame/10000/1000        the frame
//   BM_Frame/100/0, /100000/0  the per-component cost (per_component) of a
//                              small and a large scene, which should match
//   Anchor/Frame/10000/1000    the plainest program doing that work: one
//                              virtual call per object allocated on its own,
//                              and every coroutine resumed each frame

#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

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
    for (int group = 0; group < tickers / 100; ++group) {
        auto& parent = scene.CreateRoot("Group" + std::to_string(group));
        for (int i = 0; i < 100; ++i) parent.CreateChild("Ticker" + std::to_string(i)).AddComponent<Ticker>();
    }
    auto& waiting = scene.CreateRoot("Waiters");
    for (int i = 0; i < waiters; ++i) waiting.CreateChild("Waiter" + std::to_string(i)).AddComponent<Waiter>();
    world.Activate(scene);
    world.Step();
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        world.Step();
    }
    state.counters["components"] = tickers;
    state.counters["per_component"] =
        benchmark::Counter(tickers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["sequences"] = static_cast<double>(world.Sequences().PendingWaits());
}

BENCHMARK(BM_Frame)->Args({10000, 1000})->Args({100, 0})->Args({100000, 0})->Unit(benchmark::kMicrosecond);

class PlainTicker {
public:
    virtual ~PlainTicker() = default;
    virtual void Update(float delta) { accumulated += delta; }
    float accumulated = 0.0F;
};

// A coroutine that only suspends, resumed by hand.
struct PlainTask {
    struct promise_type {
        PlainTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

PlainTask PlainLoop(int& resumed) {
    while (true) {
        ++resumed;
        co_await std::suspend_always{};
    }
}

void FrameAnchor(benchmark::State& state) {
    const auto tickers = static_cast<int>(state.range(0));
    const auto waiters = static_cast<int>(state.range(1));
    std::vector<std::unique_ptr<PlainTicker>> objects;
    for (int i = 0; i < tickers; ++i) objects.push_back(std::make_unique<PlainTicker>());
    int resumed = 0;
    std::vector<PlainTask> tasks;
    for (int i = 0; i < waiters; ++i) tasks.push_back(PlainLoop(resumed));
    for (auto _ : state) {
        for (const auto& object : objects) object->Update(1.0F / 60.0F);
        for (const PlainTask& task : tasks) task.handle.resume();
    }
    benchmark::DoNotOptimize(resumed);
    for (const PlainTask& task : tasks) task.handle.destroy();
}
BENCHMARK(FrameAnchor)->Name("Anchor/Frame")->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
