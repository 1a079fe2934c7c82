/*
 * Composes synthetic marker footage with known positions and scores a detector's results against
 * it. Build derives each frame from its index and the set's arguments, Footage keeps the finished
 * sets, and Tally compares one frame's detections with the truth stored beside its picture.
 */
#include "bench/ar/BenchFrames.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/ar/MarkerDetection.h"

namespace bench {

namespace {

std::vector<BenchFrame> Build(int width, int height, int markers, bool focusHunting, int frames) {
    // Marker sides in pixels, the smallest about what the library's default still finds.
    const bool wide = width >= 1280;
    // Indexed by marker number like the IDs below, so at most four markers are possible. At width
    // 1280, ID 3 is 36 pixels wide and ID 486 is 140.
    const double sizes[4] = {wide ? 36.0 : 30.0, wide ? 56.0 : 44.0, wide ? 90.0 : 68.0, wide ? 140.0 : 104.0};
    const double single = wide ? 64.0 : 48.0;
    const int ids[4] = {3, 58, 211, 486};
    engine::SyntheticFrameComposer composer;
    std::vector<BenchFrame> footage;
    footage.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        engine::SyntheticView view;
        view.width = width;
        view.height = height;
        // The same for every frame of a set, so the background stays still while markers and noise
        // change.
        view.backgroundSeed = 1000 + static_cast<std::uint32_t>(width);
        view.blurRadius = focusHunting && i % 3 == 0 ? 1 : 0;
        view.noiseSigma = 4;
        // A new seed per frame varies the noise, yet a rebuilt set gets the same seeds.
        view.noiseSeed = static_cast<std::uint32_t>(i);
        const double t = i / 30.0;  // seconds at 30 frames per second
        for (int k = 0; k < markers; ++k) {
            const double side = markers == 1 ? single : sizes[k];
            // Marker 0 swings around 15% of the width and marker 3 around 84%, by 4% either way;
            // odd markers sit in the lower row.
            const double cx = width * (0.15 + 0.23 * k) + width * 0.04 * std::sin(0.7 * t + k);
            const double cy = height * (0.3 + 0.4 * (k % 2)) + height * 0.08 * std::cos(0.9 * t + 2 * k);
            const engine::Quad square = engine::SquareQuad({cx, cy}, side, 25.0 * k + 12.0 * t);
            view.markers.push_back({ids[k], engine::Tilted(square, 1.0 + 0.15 * std::sin(0.5 * t + k))});
        }
        footage.push_back({composer.Compose(view), view.markers});
    }
    return footage;
}

}  // namespace

const std::vector<BenchFrame>& Footage(int width, int height, int markers, bool focusHunting, int frames) {
    // Entries are never erased and a map does not move them, so returned references outlast later
    // insertions.
    static std::map<std::tuple<int, int, int, bool, int>, std::vector<BenchFrame>> sets;
    const auto key = std::make_tuple(width, height, markers, focusHunting, frames);
    auto found = sets.find(key);
    if (found == sets.end()) found = sets.emplace(key, Build(width, height, markers, focusHunting, frames)).first;
    return found->second;
}

void Tally(Score& score, const BenchFrame& frame, const std::vector<engine::MarkerDetection>& detections) {
    score.present += static_cast<int>(frame.truth.size());
    for (const engine::MarkerDetection& detection : detections) {
        bool matched = false;
        for (const engine::MarkerPlacement& truth : frame.truth) {
            const engine::Point2 centre = engine::Centre(truth.corners);
            // Length of the first edge as tilted: with 48 pixels, a centre must lie less than 24
            // away.
            const double side = std::hypot(truth.corners[1].x - truth.corners[0].x, truth.corners[1].y - truth.corners[0].y);
            if (truth.id == detection.id &&
                std::hypot(detection.centre.x - centre.x, detection.centre.y - centre.y) < side / 2) {
                matched = true;
            }
        }
        // A known ID in the wrong place is a false positive; a missed marker changes neither
        // count.
        if (matched) ++score.found; else ++score.falsePositives;
    }
}

}  // namespace bench
