#pragma once
// How a found marker crosses between the detection worker and the page: a
// fixed run of doubles per marker, written by the worker's module and read
// back by the page's, both built from this one layout.

#include <cstddef>
#include <span>

#include "engine/ar/MarkerDetection.h"

namespace engine {

inline constexpr std::size_t DetectionRecordLength = 13;  // id, 4 corners, centre, margin, corrected bits

inline void WriteDetectionRecord(const MarkerDetection& marker, std::span<double, DetectionRecordLength> out) {
    out[0] = marker.id;
    for (std::size_t i = 0; i < 4; ++i) {
        out[1 + 2 * i] = marker.corners[i].x;
        out[2 + 2 * i] = marker.corners[i].y;
    }
    out[9] = marker.centre.x;
    out[10] = marker.centre.y;
    out[11] = marker.decisionMargin;
    out[12] = marker.correctedBits;
}

inline MarkerDetection ReadDetectionRecord(std::span<const double, DetectionRecordLength> in) {
    MarkerDetection marker;
    marker.id = static_cast<int>(in[0]);
    for (std::size_t i = 0; i < 4; ++i) marker.corners[i] = {in[1 + 2 * i], in[2 + 2 * i]};
    marker.centre = {in[9], in[10]};
    marker.decisionMargin = static_cast<float>(in[11]);
    marker.correctedBits = static_cast<int>(in[12]);
    return marker;
}

}  // namespace engine
