#pragma once
// The fiducial detector over the whole frame or one region of it.
//
// Not thread-safe: one detector object belongs to one thread. The library's
// own worker threads stay off (one thread) because its multi-threaded path has
// a data race.

#include <memory>

#include "engine/ar/MarkerDetection.h"

struct apriltag_detector;
struct apriltag_family;

namespace engine {

struct AprilTagOptions {
    // Segmentation runs on a picture this many times smaller; decoding always
    // reads the full picture.
    float quadDecimate = 2.0F;
    float quadSigma = 0.0F;  // Gaussian blur before segmentation, in pixels
    bool refineEdges = true;
    double decodeSharpening = 0.25;
    // Bit errors the decoder repairs. Two (the library's default) makes the
    // decoding table 36 MB; one makes it 1 MB.
    int bitsCorrected = 2;
};

class AprilTagDetector final : public IMarkerDetector {
public:
    explicit AprilTagDetector(const AprilTagOptions& options = {});
    ~AprilTagDetector() override;
    AprilTagDetector(const AprilTagDetector&) = delete;
    AprilTagDetector& operator=(const AprilTagDetector&) = delete;

    std::vector<MarkerDetection> Detect(const GrayImage& frame) override;
    void Reset() override {}
    void Prepare() override;
    // Only the region (clipped to the frame) is searched; corners stay in frame
    // coordinates. `decimate` overrides the segmentation decimation for this call.
    std::vector<MarkerDetection> DetectIn(const GrayImage& frame, PixelRect region, float decimate);

private:
    AprilTagOptions options;
    apriltag_family* family = nullptr;
    apriltag_detector* detector = nullptr;
};

}  // namespace engine
