// The detection worker's module: the video detector alone, run in a Web
// Worker of its own (detector-worker.js) so that searching a camera frame
// never holds up the page's frame loop. One worker follows one video stream;
// the page sends it at most one frame at a time.

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "engine/ar/VideoMarkerDetector.h"
#include "engine/web/DetectionRecord.h"

namespace {

struct WorkerDetection {
    engine::VideoMarkerDetector detector;
    engine::GrayImage frame;
    std::vector<double> answer;
};

WorkerDetection& Detection() {
    static WorkerDetection detection;
    return detection;
}

}  // namespace

extern "C" {

// Builds the decoding table before the first frame comes.
EMSCRIPTEN_KEEPALIVE void markerplay_detector_prepare() { Detection().detector.Prepare(); }

// Where the next frame's luma goes, width × height bytes, row after row.
EMSCRIPTEN_KEEPALIVE std::uint8_t* markerplay_detector_frame(int width, int height) {
    auto& frame = Detection().frame;
    if (width <= 0 || height <= 0) return nullptr;
    if (frame.width != width || frame.height != height) frame = engine::GrayImage(width, height);
    return frame.pixels.data();
}

// Searches the frame; the number of markers found, whose records answer() holds.
EMSCRIPTEN_KEEPALIVE int markerplay_detector_run() {
    auto& detection = Detection();
    if (detection.frame.Empty()) return 0;
    const auto found = detection.detector.Detect(detection.frame);
    detection.answer.resize(found.size() * engine::DetectionRecordLength);
    for (std::size_t i = 0; i < found.size(); ++i) {
        engine::WriteDetectionRecord(
            found[i], std::span<double, engine::DetectionRecordLength>(
                          detection.answer.data() + i * engine::DetectionRecordLength, engine::DetectionRecordLength));
    }
    return static_cast<int>(found.size());
}

EMSCRIPTEN_KEEPALIVE const double* markerplay_detector_answer() { return Detection().answer.data(); }

EMSCRIPTEN_KEEPALIVE void markerplay_detector_reset() { Detection().detector.Reset(); }

}  // extern "C"
