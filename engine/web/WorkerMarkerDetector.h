#pragma once
// The browser build's detector: the search runs in the detection worker
// (DetectorWorkerMain.cpp, detector-worker.js), never on the frame loop.
// Each call hands the frame to the worker when it is free, dropping it when
// the worker is still busy with an earlier one, and answers with what the
// worker found in the newest frame it finished: a frame or two behind the
// picture, which the tracking states' grace period absorbs.

#include <vector>

#include "engine/ar/MarkerDetection.h"

namespace engine {

class WorkerMarkerDetector final : public IMarkerDetector {
public:
    std::vector<MarkerDetection> Detect(const GrayImage& frame) override;
    // Frames posted before a reset no longer count; the worker's detector forgets too.
    void Reset() override;

private:
    std::vector<MarkerDetection> found;
    std::vector<double> records;  // reused from answer to answer
};

}  // namespace engine
