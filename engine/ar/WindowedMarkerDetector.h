#pragma once
// A detector for video: instead of one fine search of every frame it makes
// three cheap ones, which together find what the fine search finds at a
// fraction of its cost on one core.
//
//   1. around every small marker of the previous frame, a window searched
//      finely enough for that marker's size (markers move little between frames);
//   2. the whole frame, coarsely, for new markers of fair size;
//   3. one horizontal band of the frame, finely, for new small markers; the band
//      moves down one step per frame, so a small newcomer is found within
//      `fineBands` frames.
//
// Decoding always reads the full-resolution picture; only the search for
// candidate outlines is coarse. Stateful: one video stream per object, one thread.

#include "engine/ar/AprilTagDetector.h"

namespace engine {

struct WindowedDetectorOptions {
    float coarseDecimate = 4.0F;
    int fineBands = 6;  // zero leaves the band search out
    // The band is searched at the decimation that makes the frame about this
    // wide, so that the same small marker is found at every camera resolution.
    int fineSearchWidth = 400;
    // Each window grows the marker's bounding box by this share of its size on
    // every side: room for the marker to move between two frames.
    double windowGrowth = 0.6;
    // Two repaired bit errors cost a 36 MB decoding table (one costs 1 MB). On
    // the benchmark footage one found as much, but on heavily blurred small
    // markers two found nearly twice as many, and a finger over a corner is
    // exactly such a bit error.
    int bitsCorrected = 2;
};

class WindowedMarkerDetector final : public IMarkerDetector {
public:
    explicit WindowedMarkerDetector(const WindowedDetectorOptions& options = {});

    std::vector<MarkerDetection> Detect(const GrayImage& frame) override;
    void Reset() override;

private:
    WindowedDetectorOptions options;
    AprilTagDetector detector;
    std::vector<MarkerDetection> previous;
    int nextBand = 0;
};

}  // namespace engine
