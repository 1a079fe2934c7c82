/*
 * Collects the worker's latest answer before offering it the next frame, so the markers returned
 * belong to an earlier frame than the one passed in.
 */
#include "engine/web/WorkerMarkerDetector.h"

#include "engine/web/BrowserCalls.h"
#include "engine/web/DetectionRecord.h"

namespace engine {

std::vector<MarkerDetection> WorkerMarkerDetector::Detect(const GrayImage& frame) {
    const int count = markerplay_detect_answer_size();
    // A negative count leaves found as it was, so the previous markers are returned again; a count
    // of 0 clears them.
    if (count >= 0) {
        records.resize(static_cast<std::size_t>(count) * DetectionRecordLength);
        markerplay_detect_answer_read(records.data());
        found.clear();
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            found.push_back(ReadDetectionRecord(std::span<const double, DetectionRecordLength>(
                records.data() + i * DetectionRecordLength, DetectionRecordLength)));
        }
    }
    if (!frame.Empty()) markerplay_detect_offer(frame.pixels.data(), frame.width, frame.height);
    return found;
}

void WorkerMarkerDetector::Reset() {
    markerplay_detect_reset();
    found.clear();
}

}  // namespace engine
