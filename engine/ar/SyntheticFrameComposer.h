#pragma once
// Draws markers at given poses onto a textured background, optionally blurred
// and noisy, so that tests, benchmarks and the drive protocol can show the
// engine a camera picture whose truth is known. A camera held still films the
// same scene frame after frame with only fresh sensor noise, so the noise-free
// picture of the last scene is kept and only the noise is drawn again.

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/ar/CameraFrame.h"
#include "engine/ar/MarkerGeometry.h"

namespace engine {

struct MarkerPlacement {
    int id = 0;
    Quad corners;  // outer black-border corners in frame pixels
    friend bool operator==(const MarkerPlacement&, const MarkerPlacement&) = default;
};

struct SyntheticView {
    int width = 640;
    int height = 480;
    // Picks one of many cluttered backgrounds (rectangles and discs of every grey);
    // zero gives a plain mid-grey one.
    std::uint32_t backgroundSeed = 1;
    std::vector<MarkerPlacement> markers;
    int blurRadius = 0;     // box-blur radius in pixels, applied three times (close to a Gaussian)
    double noiseSigma = 0;  // standard deviation of added Gaussian noise, in grey levels
    std::uint32_t noiseSeed = 1;
};

class SyntheticFrameComposer {
public:
    GrayImage Compose(const SyntheticView& view);

private:
    GrayImage DrawScene(const SyntheticView& view);
    static bool SameScene(const SyntheticView& a, const SyntheticView& b);
    const GrayImage& Background(int width, int height, std::uint32_t seed);
    const GrayImage& Bitmap(int id);

    std::map<std::tuple<int, int, std::uint32_t>, GrayImage> backgrounds;
    std::map<int, GrayImage> bitmaps;
    std::optional<SyntheticView> lastScene;
    GrayImage stillPicture;
};

}  // namespace engine
