// Marker detection per frame on one core, on 200-frame synthetic footage.
//
//   LibraryDefault   the fiducial library with its default settings, every frame searched whole
//   Video            the engine's video detector (the same search, only where the picture changed)
//
// Arguments: width, height, markers in view, focus hunting (1) or a steady
// picture (0). Counters: median_ms and p95_ms per
// frame, found_pct (of markers in view), false_pos (over the whole run).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/ar/BenchFrames.h"
#include "engine/ar/AprilTagDetector.h"
#include "engine/ar/VideoMarkerDetector.h"

namespace {

template <class Detector>
void RunFootage(benchmark::State& state, Detector& detector) {
    const auto& footage = bench::Footage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                         static_cast<int>(state.range(2)), state.range(3) != 0);
    std::vector<double> millis;
    bench::Score score;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == footage.size()) {
            next = 0;
            detector.Reset();  // the footage jumps back: no continuity to lean on
        }
        const auto start = std::chrono::steady_clock::now();
        auto detections = detector.Detect(footage[next].picture);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(detections);
        bench::Tally(score, footage[next], detections);
        ++next;
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p95_ms"] = millis[millis.size() * 95 / 100];
    state.counters["found_pct"] = score.present == 0 ? 100.0 : 100.0 * score.found / score.present;
    state.counters["false_pos"] = score.falsePositives;
}

void LibraryDefault(benchmark::State& state) {
    engine::AprilTagDetector detector;
    RunFootage(state, detector);
}

void Video(benchmark::State& state) {
    engine::VideoMarkerDetector detector;
    RunFootage(state, detector);
}

void Sets(benchmark::internal::Benchmark* b) {
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1280, 720}}) {
        for (int markers : {0, 1, 4}) {
            for (int hunting : {1, 0}) b->Args({w, h, markers, hunting});
        }
    }
    b->Iterations(200)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(LibraryDefault)->Apply(Sets);
BENCHMARK(Video)->Apply(Sets);
BENCHMARK_MAIN();
