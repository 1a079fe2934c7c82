/*
 * Checks the tag detector on synthetic pictures whose marker corners are known because the test
 * placed them itself. A view describes the picture, the composer renders it to grey, and the
 * detections are compared with the placements in that same view. One parameterized suite measures
 * finds and corner accuracy, a second test counts hits on frames without markers, and the last
 * confines the search to a region.
 */
#include "engine/ar/AprilTagDetector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ar/SyntheticFrameComposer.h"
#include "engine/ar/VideoMarkerDetector.h"

namespace engine {
namespace {

// Filled by position in the value list below, so a new or moved field means changing every
// initializer there.
struct Shot {
    const char* name;
    int width;
    int height;
    double side;
    double rotation;
    double tilt;  // right edge scale; 1 = seen straight on
    int blur;
    double noise;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its name instead of
// the struct's raw bytes.
void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }

class DetectorShots : public ::testing::TestWithParam<Shot> {};

// Each frame holds two markers on a cluttered background; both must be found
// with the right IDs and their corners within a pixel and a half of the truth.
TEST_P(DetectorShots, FindsMarkersWithAccurateCorners) {
    const Shot& shot = GetParam();
    SyntheticView view;
    view.width = shot.width;
    view.height = shot.height;
    view.backgroundSeed = 42;
    view.blurRadius = shot.blur;
    view.noiseSigma = shot.noise;
    const double third = shot.width / 3.0;
    // The second marker turns and tilts the opposite way, so each case covers both directions.
    // Perspective640 gives marker 17 rotation 15 and right edge scale 1.6, and marker 312 rotation
    // -15 and scale 0.625.
    view.markers = {
        {17, Tilted(SquareQuad({third, shot.height / 2.0}, shot.side, shot.rotation), shot.tilt)},
        {312, Tilted(SquareQuad({2 * third, shot.height / 2.0}, shot.side, -shot.rotation), 1.0 / shot.tilt)},
    };
    SyntheticFrameComposer composer;
    AprilTagDetector detector;
    const std::vector<MarkerDetection> found = detector.Detect(composer.Compose(view));

    // The exact count makes an extra, false detection fail the case too.
    ASSERT_EQ(found.size(), 2U);
    for (const MarkerPlacement& truth : view.markers) {
        const auto match = std::find_if(found.begin(), found.end(), [&](const MarkerDetection& d) { return d.id == truth.id; });
        ASSERT_NE(match, found.end()) << "marker " << truth.id;
        // Corners are compared index by index, so their order counts: in UpsideDown640 a quad
        // listed from the opposite corner would be about 141 pixels off, the diagonal of its
        // 100-pixel square.
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_LT(std::hypot(match->corners[i].x - truth.corners[i].x, match->corners[i].y - truth.corners[i].y), 1.5)
                << "marker " << truth.id << " corner " << i;
        }
    }
}

// The lambda puts the shot's name into the test's name, so names must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Frames, DetectorShots,
    ::testing::Values(Shot{"Upright640", 640, 480, 120, 0, 1, 0, 0}, Shot{"Rotated640", 640, 480, 100, 37, 1, 0, 0},
                      Shot{"UpsideDown640", 640, 480, 100, 180, 1, 0, 0},
                      Shot{"Perspective640", 640, 480, 120, 15, 1.6, 0, 0}, Shot{"Blurred640", 640, 480, 110, 20, 1, 2, 0},
                      Shot{"Noisy640", 640, 480, 110, 65, 1, 0, 12}, Shot{"Small640", 640, 480, 48, 10, 1, 0, 4},
                      Shot{"Upright1280", 1280, 720, 160, 0, 1, 0, 0}, Shot{"Rotated1280", 1280, 720, 140, 123, 1, 0, 0},
                      Shot{"Perspective1280", 1280, 720, 160, -20, 1.8, 0, 0},
                      Shot{"BlurredNoisy1280", 1280, 720, 150, 45, 1.3, 3, 8},
                      Shot{"Small1280", 1280, 720, 56, 30, 1.2, 1, 4}),
    [](const ::testing::TestParamInfo<Shot>& shot) { return std::string(shot.param.name); });

TEST(AprilTagDetector, NoFalsePositivesOnHundredsOfMarkerFreeNoisyFrames) {
    SyntheticFrameComposer composer;
    AprilTagDetector detector;
    VideoMarkerDetector videoDetector;  // its region searches are more chances to err
    int falsePositives = 0;
    int videoFalsePositives = 0;
    for (std::uint32_t i = 0; i < 300; ++i) {
        SyntheticView view;
        // Thirty backgrounds come round ten times, each time with new noise: i = 31 gives
        // background 2, noise seed 31 and a blur radius of 1.
        view.backgroundSeed = 1 + i % 30;
        view.noiseSigma = 10;
        view.noiseSeed = i;
        view.blurRadius = static_cast<int>(i % 2);
        const GrayImage frame = composer.Compose(view);
        falsePositives += static_cast<int>(detector.Detect(frame).size());
        videoFalsePositives += static_cast<int>(videoDetector.Detect(frame).size());
    }
    EXPECT_EQ(falsePositives, 0);
    EXPECT_EQ(videoFalsePositives, 0);
}

TEST(AprilTagDetector, RegionSearchFindsOnlyWhatIsInsideAndKeepsFrameCoordinates) {
    SyntheticView view;
    view.markers = {{1, SquareQuad({150, 240}, 100, 0)}, {2, SquareQuad({480, 240}, 100, 0)}};
    SyntheticFrameComposer composer;
    const GrayImage frame = composer.Compose(view);
    AprilTagDetector detector;

    // The region spans x 380 to 580 and y 140 to 340. It holds marker 2 whole (x 430 to 530) and
    // leaves out marker 1 (x 100 to 200). A centre counted from the region's corner would be
    // 100,100 instead of 480,240.
    const auto inside = detector.DetectIn(frame, {380, 140, 200, 200}, 1.0F);
    ASSERT_EQ(inside.size(), 1U);
    EXPECT_EQ(inside[0].id, 2);
    EXPECT_NEAR(inside[0].centre.x, 480, 1.0);
    EXPECT_NEAR(inside[0].centre.y, 240, 1.0);

    EXPECT_TRUE(detector.DetectIn(frame, {600, 400, 500, 500}, 1.0F).empty()) << "clipped to a sliver";
    EXPECT_TRUE(detector.DetectIn(frame, {-50, -50, 10, 10}, 1.0F).empty()) << "outside the frame";
}

}  // namespace
}  // namespace engine
