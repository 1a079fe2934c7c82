#include "engine/ar/WindowedMarkerDetector.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

// A window is searched at the decimation that leaves its marker this many
// pixels wide: finer than the library needs at the least, because a small
// marker that drops out costs a long wait for the band to come round again.
constexpr double SearchPixelsPerMarker = 30.0;
// Markers at least this many decimated pixels wide are found by the coarse pass
// alone (measured: every one of them on the benchmark footage), so they get no
// window of their own.
constexpr double CoarseFindsPixels = 20.0;
// Bands overlap by this much so that a small marker on a band boundary lies
// whole inside one of them; larger ones are the coarse pass's.
constexpr int BandOverlap = 64;

// The library decimates by 1.5 or by whole factors only (it truncates any other
// factor for the picture but not for the outline coordinates).
float UsableDecimate(double wanted) {
    if (wanted < 1.5) return 1.0F;
    if (wanted < 2.0) return 1.5F;
    return static_cast<float>(std::min(4.0, std::floor(wanted)));
}

AprilTagOptions DetectorOptions(const WindowedDetectorOptions& options) {
    AprilTagOptions chosen;
    chosen.quadDecimate = options.coarseDecimate;
    chosen.bitsCorrected = options.bitsCorrected;
    return chosen;
}

struct Bounds {
    double minX, minY, maxX, maxY;
};

Bounds BoundsOf(const Quad& quad) {
    Bounds b{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
    for (const Point2& p : quad) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

void Keep(std::map<int, MarkerDetection>& found, const std::vector<MarkerDetection>& detections) {
    for (const MarkerDetection& detection : detections) {
        auto [slot, inserted] = found.emplace(detection.id, detection);
        if (!inserted && detection.decisionMargin > slot->second.decisionMargin) slot->second = detection;
    }
}

}  // namespace

WindowedMarkerDetector::WindowedMarkerDetector(const WindowedDetectorOptions& chosen)
    : options(chosen), detector(DetectorOptions(chosen)) {}

void WindowedMarkerDetector::Reset() {
    previous.clear();
    nextBand = 0;
}

std::vector<MarkerDetection> WindowedMarkerDetector::Detect(const GrayImage& frame) {
    std::map<int, MarkerDetection> found;

    for (const MarkerDetection& last : previous) {
        const Bounds b = BoundsOf(last.corners);
        const double size = std::max(b.maxX - b.minX, b.maxY - b.minY);
        if (size >= CoarseFindsPixels * options.coarseDecimate) continue;
        const double grow = size * options.windowGrowth;
        const PixelRect window{static_cast<int>(std::floor(b.minX - grow)), static_cast<int>(std::floor(b.minY - grow)),
                               static_cast<int>(std::ceil(size + 2 * grow)), static_cast<int>(std::ceil(size + 2 * grow))};
        const float decimate = UsableDecimate(size / SearchPixelsPerMarker);
        Keep(found, detector.DetectIn(frame, window, decimate));
    }

    Keep(found, detector.DetectIn(frame, {0, 0, frame.width, frame.height}, options.coarseDecimate));

    if (options.fineBands > 0) {
        const int bandHeight = (frame.height + options.fineBands - 1) / options.fineBands;
        const PixelRect band{0, nextBand * bandHeight - BandOverlap / 2, frame.width, bandHeight + BandOverlap};
        // Never finer than the library's default: at small frames a finer band
        // would cost more than one default search of the whole frame.
        const double bandDecimate = std::max(2.0, static_cast<double>(frame.width) / options.fineSearchWidth);
        Keep(found, detector.DetectIn(frame, band, UsableDecimate(bandDecimate)));
        nextBand = (nextBand + 1) % options.fineBands;
    }

    previous.clear();
    for (auto& [id, detection] : found) previous.push_back(detection);
    return previous;
}

}  // namespace engine
