#pragma once
// What a detector reports for one marker in one frame, and the detector
// interface.

#include <vector>

#include "engine/ar/CameraFrame.h"
#include "engine/ar/MarkerGeometry.h"
#include "engine/geometry/Geometry.h"

namespace engine {

struct MarkerDetection {
    int id = 0;
    Quad corners;  // top-left, top-right, bottom-right, bottom-left as printed
    Point2 centre;
    // How clearly the code bits stood out from the threshold, in grey levels;
    // low values mean a blurred, dim or partly hidden marker.
    float decisionMargin = 0;
    // Code bits that had to be corrected to match the marker's ID.
    int correctedBits = 0;
};

class IMarkerDetector {
public:
    virtual ~IMarkerDetector() = default;
    // Every marker found in the frame, at most one per ID (the clearest).
    virtual std::vector<MarkerDetection> Detect(const GrayImage& frame) = 0;
    // Forgets what earlier frames showed; the next frame is searched afresh.
    virtual void Reset() = 0;
    // Builds what searching needs (the decoding table: tens of milliseconds and
    // megabytes), so that it can be done off the frame loop before the first
    // frame. Detect does it itself when it has not been done. May run on
    // another thread, as long as nothing else uses the detector meanwhile.
    virtual void Prepare() {}
};

}  // namespace engine
