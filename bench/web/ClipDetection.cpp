// Marker detection per frame on the benchmark footage (bench/ar), as a plain
// program so that the same code runs natively and as WebAssembly (the web
// preset builds it for node, whose engine is the browser's): the two
// figures compare the browser build's detector with the native one.
//
//   ar_clip_detection [WIDTH HEIGHT]   prints the mean and the slowest frame

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/ar/BenchFrames.h"
#include "engine/ar/VideoMarkerDetector.h"

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 640;
    const int height = argc > 2 ? std::atoi(argv[2]) : 480;
    const auto& footage = bench::Footage(width, height, 4, false);
    engine::VideoMarkerDetector detector;
    bench::Score score;
    double total = 0;
    double slowest = 0;
    // The first pass warms the detector's tables and the engine's compiled code.
    for (int pass = 0; pass < 2; ++pass) {
        total = 0;
        slowest = 0;
        score = {};
        for (const auto& frame : footage) {
            const auto start = std::chrono::steady_clock::now();
            const auto detections = detector.Detect(frame.picture);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            slowest = std::max(slowest, ms);
            bench::Tally(score, frame, detections);
        }
    }
    std::printf("%dx%d, %zu frames: %.2f ms a frame on average, %.2f ms the slowest; found %d of %d markers\n", width,
                height, footage.size(), total / static_cast<double>(footage.size()), slowest, score.found,
                score.present);
    return 0;
}
