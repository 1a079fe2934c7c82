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
// A marker that a change hid (a finger over its corner, another marker laid
// over it) is remembered where it was last found, and a later change that
// touches that place is searched with room for the whole marker: lifting the
// finger or taking the other marker away finds it on that frame, however
// small the change. Remembered places are forgotten when the whole picture
// changes (the camera moved) and on a reset.
//
// Stateful: one video stream per object, one thread.

#include <map>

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
    // The pixels of all the regions searched since construction: the work
    // saved against a whole-frame search of every frame, counted rather than
    // timed. The block comparison of every frame comes on top.
    long long SearchedPixels() const { return searchedPixels; }

private:
    VideoDetectorOptions options;
    AprilTagDetector detector;
    ChangeMap changes;
    std::vector<MarkerDetection> previous;
    std::map<int, Quad> hidden;  // by ID, where each was last found
    int framesSinceWhole = 0;
    long long searchedPixels = 0;
    bool changedSinceWhole = false;
};

}  // namespace engine
