#include "engine/ar/WindowedMarkerDetector.h"

#include <gtest/gtest.h>

#include "engine/ar/SyntheticFrameComposer.h"

namespace engine {
namespace {

bool Has(const std::vector<MarkerDetection>& found, int id) {
    return std::any_of(found.begin(), found.end(), [&](const MarkerDetection& d) { return d.id == id; });
}

// A large marker and a small one near the bottom edge, the small one too small
// for the coarse whole-frame pass, drifting a few pixels per frame.
TEST(WindowedMarkerDetector, FindsSmallNewcomersWithinOneBandRoundAndKeepsThemAsTheyMove) {
    const WindowedDetectorOptions options;
    WindowedMarkerDetector detector(options);
    SyntheticFrameComposer composer;
    SyntheticView view;
    view.width = 1280;
    view.height = 720;
    view.backgroundSeed = 9;
    view.noiseSigma = 3;

    int firstSmall = -1;
    for (int frame = 0; frame < 30; ++frame) {
        view.markers = {{40, SquareQuad({300, 300}, 150, 5)},
                        {41, SquareQuad({600.0 + 3 * frame, 680.0 - frame}, 34, 10.0 + frame)}};
        view.noiseSeed = static_cast<std::uint32_t>(frame);
        const auto found = detector.Detect(composer.Compose(view));
        EXPECT_TRUE(Has(found, 40)) << "frame " << frame;
        if (firstSmall < 0 && Has(found, 41)) firstSmall = frame;
        if (firstSmall >= 0) {
            EXPECT_TRUE(Has(found, 41)) << "lost the small marker at frame " << frame;
        }
        EXPECT_LE(found.size(), 2U);
    }
    ASSERT_GE(firstSmall, 0);
    EXPECT_LT(firstSmall, options.fineBands);

    // After a reset the small marker's window is gone: the band starts again at
    // the top, far from it, and only the large one is found at once.
    detector.Reset();
    const auto afterReset = detector.Detect(composer.Compose(view));
    EXPECT_TRUE(Has(afterReset, 40));
    EXPECT_FALSE(Has(afterReset, 41));
}

}  // namespace
}  // namespace engine
