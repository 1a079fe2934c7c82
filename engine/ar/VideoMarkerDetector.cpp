#include "engine/ar/VideoMarkerDetector.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

// A known marker is searched for again only when it lies this far inside a
// searched region: nearer the edge the library lacks the context (its
// threshold looks three 8-pixel tiles around each pixel) to find it as a
// whole-frame search would, and one that did not change is kept as it was.
constexpr int SearchContext = 24;

void Keep(std::map<int, MarkerDetection>& found, const MarkerDetection& detection) {
    auto [slot, inserted] = found.emplace(detection.id, detection);
    if (!inserted && detection.decisionMargin > slot->second.decisionMargin) slot->second = detection;
}

long long Area(const std::vector<PixelRect>& regions) {
    long long area = 0;
    for (const PixelRect& r : regions) area += static_cast<long long>(r.width) * r.height;
    return area;
}

bool SearchedAgain(const MarkerDetection& known, const std::vector<PixelRect>& regions, const PixelRect& frame) {
    const PixelRect bounds = BoundsOf(known.corners);
    // Beyond the frame's edge there is no context for any search to lack.
    const int x0 = std::max(frame.x, bounds.x - SearchContext);
    const int y0 = std::max(frame.y, bounds.y - SearchContext);
    const int x1 = std::min(frame.x + frame.width, bounds.x + bounds.width + SearchContext);
    const int y1 = std::min(frame.y + frame.height, bounds.y + bounds.height + SearchContext);
    const PixelRect withContext{x0, y0, x1 - x0, y1 - y0};
    for (const PixelRect& r : regions) {
        if (Contains(r, withContext)) return true;
    }
    return false;
}

}  // namespace

VideoMarkerDetector::VideoMarkerDetector(const VideoDetectorOptions& chosen)
    : options(chosen), detector(chosen.search), changes(chosen.changes) {}

void VideoMarkerDetector::Reset() {
    previous.clear();
    hidden.clear();
    changes.Forget();
    framesSinceWhole = 0;
    changedSinceWhole = false;
}

std::vector<MarkerDetection> VideoMarkerDetector::Detect(const GrayImage& frame) {
    if (frame.Empty()) return {};
    changes.Measure(frame);
    std::vector<Quad> known;
    known.reserve(previous.size());
    for (const MarkerDetection& detection : previous) known.push_back(detection.corners);
    std::vector<Quad> hiddenPlaces;
    hiddenPlaces.reserve(hidden.size());
    for (const auto& [id, corners] : hidden) hiddenPlaces.push_back(corners);
    std::vector<PixelRect> regions = changes.RegionsToSearch(known, hiddenPlaces);
    const PixelRect whole{0, 0, frame.width, frame.height};
    changedSinceWhole = changedSinceWhole || !regions.empty();
    ++framesSinceWhole;
    if (static_cast<double>(Area(regions)) >= options.wholeFrameShare * frame.width * frame.height ||
        (changedSinceWhole && framesSinceWhole >= options.wholeSearchWithin)) {
        // Where the picture itself changed that much the camera moved, and
        // what it hid is no longer where it was.
        if (changes.ChangedShare() >= options.wholeFrameShare) hidden.clear();
        regions = {whole};
    }
    if (regions.size() == 1 && regions[0] == whole) {
        framesSinceWhole = 0;
        changedSinceWhole = false;
    }

    std::map<int, MarkerDetection> found;
    std::vector<const MarkerDetection*> searchedAgain;
    for (const MarkerDetection& detection : previous) {
        if (SearchedAgain(detection, regions, whole)) {
            searchedAgain.push_back(&detection);
        } else {
            Keep(found, detection);
        }
    }
    for (const PixelRect& region : regions) {
        for (const MarkerDetection& detection : detector.DetectIn(frame, region, options.search.quadDecimate)) {
            Keep(found, detection);
        }
    }
    changes.Searched(regions);
    searchedPixels += Area(regions);
    for (const MarkerDetection* detection : searchedAgain) {
        if (found.count(detection->id) == 0) hidden[detection->id] = detection->corners;
    }
    for (const auto& [id, detection] : found) hidden.erase(id);

    previous.clear();
    for (auto& [id, detection] : found) previous.push_back(detection);
    return previous;
}

}  // namespace engine
