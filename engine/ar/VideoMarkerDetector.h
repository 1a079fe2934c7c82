#pragma once
// A detector for video that finds, on every frame, what one search of the
// whole frame with the library's default settings finds, at the cost of that
// search only where the picture has changed.
//
// The first frame (and any frame after a reset or a size change) is searched
// whole. After that only the regions whose picture changed since they were
// last searched are searched again (see ChangeMap), each with the same
// settings and on the same pixel grid as a whole-frame search; a marker in a
// region that did not change is reported as it was last found. When the changed
// regions cover most of the frame, one whole search is cheaper and is made
// instead, so a moving camera costs what the library costs; and after any
// change a whole search follows within a few frames.
//
// Stateful: one video stream per object, one thread.

#include "engine/ar/AprilTagDetector.h"
#include "engine/ar/ChangeMap.h"

namespace engine {

struct VideoDetectorOptions {
    AprilTagOptions search;  // the library's defaults
    ChangeMapOptions changes;
    // Changed regions covering this share of the frame or more are searched as
    // one whole frame: several smaller searches then cost more.
    double wholeFrameShare = 0.5;
    // Once something has changed, the whole frame is searched again within
    // this many frames, so that a marker a change completed beyond the room
    // searched round it (a large one, half hidden until then) is found soon
    // even when the picture then stays still.
    int wholeSearchWithin = 10;
};

class VideoMarkerDetector final : public IMarkerDetector {
public:
    explicit VideoMarkerDetector(const VideoDetectorOptions& options = {});

    std::vector<MarkerDetection> Detect(const GrayImage& frame) override;
    void Reset() override;
    void Prepare() override { detector.Prepare(); }

private:
    VideoDetectorOptions options;
    AprilTagDetector detector;
    ChangeMap changes;
    std::vector<MarkerDetection> previous;
    int framesSinceWhole = 0;
    bool changedSinceWhole = false;
};

}  // namespace engine
