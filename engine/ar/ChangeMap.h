#pragma once
// Which parts of a video frame have changed since they were last searched for
// markers. The picture is compared as the means of 4x4-pixel blocks, which
// sensor noise hardly moves but a marker edge entering a block moves a lot.
//
//   Measure(frame)         once per frame, before anything else
//   RegionsToSearch(known, hidden)
//                          rectangles that hold every changed block, grown to
//                          whole markers and aligned so that a search inside
//                          one sees the same picture a whole-frame search sees
//   Searched(regions)      those regions now count as searched as they are
//
// Until a frame of the same size has been searched, everything counts as changed.

#include <cstdint>
#include <vector>

#include "engine/ar/CameraFrame.h"
#include "engine/ar/MarkerGeometry.h"
#include "engine/geometry/Geometry.h"

namespace engine {

struct ChangeMapOptions {
    // A block whose mean moved by more than this many grey levels has changed.
    int changeLevels = 8;
    // Region corners fall on multiples of this many pixels: the fiducial
    // library thresholds in 4-pixel tiles of a picture decimated by two.
    int alignment = 8;
};

class ChangeMap {
public:
    explicit ChangeMap(const ChangeMapOptions& options = {}) : options(options) {}

    void Measure(const GrayImage& frame);
    bool HasReference() const { return !reference.empty(); }
    // `known` are the outlines found in the regions searched before; one that
    // has changed anywhere is searched again whole. So is each of `hidden`,
    // where markers were found before a change hid them, but a change round one
    // of those is not taken for a marker moving.
    std::vector<PixelRect> RegionsToSearch(const std::vector<Quad>& known, const std::vector<Quad>& hidden = {}) const;
    void Searched(const std::vector<PixelRect>& regions);
    // The share of the frame's blocks that changed since they were searched:
    // the picture itself, before any growing to markers or room round them.
    double ChangedShare() const;
    void Forget() { reference.clear(); }

private:
    ChangeMapOptions options;
    int width = 0;
    int height = 0;
    int blocksWide = 0;
    int blocksHigh = 0;
    std::vector<std::uint8_t> current;    // block means of the newest frame
    std::vector<std::uint8_t> reference;  // block means when last searched
};

bool Contains(const PixelRect& outer, const PixelRect& inner);
bool Overlaps(const PixelRect& a, const PixelRect& b);

}  // namespace engine
