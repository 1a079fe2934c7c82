#pragma once
// Iterations run before the timed ones. A benchmark's first frames pay for
// first uses (a picture decoded on its first showing, uploaded, a line of
// text rasterised), once per run of the benchmark function, and Google
// Benchmark 1.7 has no warm-up of its own, so without one those costs land
// in the timed iterations and skew the figures.
//
// `--warmup_iterations=N` on the command line sets how many (0: none, to
// time the first uses too); the default is one whole panel-switching cycle
// of bench/interface (two switches, 40 frames each).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace bench {

inline int& WarmUpIterations() {
    static int iterations = 80;
    return iterations;
}

// Runs `iteration` the warm-up's number of times.
template <class Iteration>
void WarmUp(Iteration iteration) {
    for (int i = 0; i < WarmUpIterations(); ++i) iteration();
}

// Google Benchmark's main, taking --warmup_iterations=N out of the arguments first.
inline int RunBenchmarks(int argc, char** argv) {
    constexpr const char* Flag = "--warmup_iterations=";
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], Flag, std::strlen(Flag)) == 0) {
            WarmUpIterations() = std::max(0, std::atoi(argv[i] + std::strlen(Flag)));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
