#include "engine/ar/AprilTagDetector.h"

#include <algorithm>
#include <map>

extern "C" {
#include <apriltag/apriltag.h>
#include <apriltag/tag36h11.h>
}

namespace engine {

namespace {

// The library puts pixel centres at +0.5; ours are at integer coordinates.
constexpr double CentreOffset = 0.5;

// The library lists corners counter-clockwise in the marker's own frame starting
// bottom-left (with the marker upright in the picture: bottom-left, bottom-right,
// top-right, top-left); ours start top-left and go clockwise as printed.
constexpr std::array<int, 4> LibraryCornerFor{3, 2, 1, 0};

MarkerDetection Convert(const apriltag_detection_t& found, int offsetX, int offsetY) {
    MarkerDetection out;
    out.id = found.id;
    out.decisionMargin = found.decision_margin;
    out.correctedBits = found.hamming;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& p = found.p[LibraryCornerFor[i]];
        out.corners[i] = {p[0] - CentreOffset + offsetX, p[1] - CentreOffset + offsetY};
    }
    out.centre = {found.c[0] - CentreOffset + offsetX, found.c[1] - CentreOffset + offsetY};
    return out;
}

}  // namespace

AprilTagDetector::AprilTagDetector(const AprilTagOptions& chosen) : options(chosen) {}

void AprilTagDetector::Prepare() {
    if (detector != nullptr) return;
    family = tag36h11_create();
    detector = apriltag_detector_create();
    detector->nthreads = 1;
    detector->quad_decimate = options.quadDecimate;
    detector->quad_sigma = options.quadSigma;
    detector->refine_edges = options.refineEdges;
    detector->decode_sharpening = options.decodeSharpening;
    apriltag_detector_add_family_bits(detector, family, std::clamp(options.bitsCorrected, 0, 3));
}

AprilTagDetector::~AprilTagDetector() {
    if (detector == nullptr) return;
    apriltag_detector_destroy(detector);
    tag36h11_destroy(family);
}

std::vector<MarkerDetection> AprilTagDetector::Detect(const GrayImage& frame) {
    return DetectIn(frame, {0, 0, frame.width, frame.height}, options.quadDecimate);
}

std::vector<MarkerDetection> AprilTagDetector::DetectIn(const GrayImage& frame, PixelRect region, float decimate) {
    const int x0 = std::clamp(region.x, 0, frame.width);
    const int y0 = std::clamp(region.y, 0, frame.height);
    const int x1 = std::clamp(region.x + region.width, x0, frame.width);
    const int y1 = std::clamp(region.y + region.height, y0, frame.height);
    // The library needs a few pixels to fit a quad at all.
    if (x1 - x0 < 16 || y1 - y0 < 16) return {};
    Prepare();

    // A view into the frame, not a copy: the library reads its input and never
    // writes it, but its signature is not const.
    image_u8_t view{x1 - x0, y1 - y0, frame.width,
                    const_cast<std::uint8_t*>(frame.pixels.data()) + static_cast<std::size_t>(y0) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x0)};
    detector->quad_decimate = std::max(1.0F, decimate);
    zarray_t* found = apriltag_detector_detect(detector, &view);

    // The same marker can surface twice (e.g. through a reflection); keep the
    // clearest sighting.
    std::map<int, MarkerDetection> best;
    for (int i = 0; i < zarray_size(found); ++i) {
        apriltag_detection_t* detection = nullptr;
        zarray_get(found, i, &detection);
        MarkerDetection converted = Convert(*detection, x0, y0);
        auto [slot, inserted] = best.emplace(converted.id, converted);
        if (!inserted && converted.decisionMargin > slot->second.decisionMargin) slot->second = converted;
    }
    apriltag_detections_destroy(found);

    std::vector<MarkerDetection> out;
    out.reserve(best.size());
    for (auto& [id, detection] : best) out.push_back(detection);
    return out;
}

}  // namespace engine
