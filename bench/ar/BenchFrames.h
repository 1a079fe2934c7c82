#pragma once
// Recorded-like test footage for the detection benchmarks: 200 frames of
// markers drifting and turning slowly over a cluttered, noisy background,
// with the truth of every frame. With focus hunting every third frame is
// slightly blurred, as a camera's auto-focus does while it searches; without,
// only the sensor noise changes where no marker moves, as on a phone held
// still or on a stand.

#include <vector>

#include "engine/ar/MarkerDetection.h"
#include "engine/ar/SyntheticFrameComposer.h"

namespace bench {

struct BenchFrame {
    engine::GrayImage picture;
    std::vector<engine::MarkerPlacement> truth;
};

// `markers` is 0, 1 or 4; four markers come in four sizes down to ones a
// fortieth of the frame's width. Built once per set and kept for the process;
// a shorter set is the same footage's first frames.
const std::vector<BenchFrame>& Footage(int width, int height, int markers, bool focusHunting, int frames = 200);

struct Score {
    int present = 0;
    int found = 0;
    int falsePositives = 0;
};

// Adds one frame's detections to the score: a detection counts as found when
// its ID is in view and its centre lies within half a marker of the truth.
void Tally(Score& score, const BenchFrame& frame, const std::vector<engine::MarkerDetection>& detections);

}  // namespace bench
