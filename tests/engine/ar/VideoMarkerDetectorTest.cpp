#include "engine/ar/VideoMarkerDetector.h"

#include <gtest/gtest.h>

#include <set>

#include "bench/ar/BenchFrames.h"
#include "engine/ar/ChangeMap.h"
#include "engine/ar/SyntheticFrameComposer.h"

namespace engine {
namespace {

std::set<int> IdsOf(const std::vector<MarkerDetection>& found) {
    std::set<int> ids;
    for (const MarkerDetection& d : found) ids.insert(d.id);
    return ids;
}

SyntheticView Wall(std::uint32_t seed) {
    SyntheticView view;
    view.width = 1280;
    view.height = 720;
    view.backgroundSeed = seed;
    return view;
}

// A large marker and the same picture with a finger over one corner of its
// border, which keeps the library from finding it.
struct FingerOverCorner {
    GrayImage uncovered;
    GrayImage covered;
};

FingerOverCorner LargeMarkerUnderAFinger(SyntheticFrameComposer& composer) {
    SyntheticView view = Wall(4);
    view.markers = {{77, SquareQuad({640, 360}, 520, 0)}};
    FingerOverCorner pictures{composer.Compose(view), {}};
    pictures.covered = pictures.uncovered;
    for (int y = 80; y < 180; ++y) {
        for (int x = 360; x < 460; ++x) pictures.covered.At(x, y) = 150;
    }
    return pictures;
}

// A still marker, a small one drifting, one that enters late and one that is
// covered half-way: on every frame the video detector reports exactly what the
// library's default search of the whole frame reports.
TEST(VideoMarkerDetector, ReportsOnEveryFrameWhatAWholeFrameSearchFinds) {
    SyntheticFrameComposer composer;
    SyntheticView view = Wall(9);
    view.noiseSigma = 3;
    VideoMarkerDetector video;
    AprilTagDetector library;
    for (int frame = 0; frame < 24; ++frame) {
        view.markers = {{41, SquareQuad({600.0 + 3 * frame, 640.0 - frame}, 34, 10.0 + frame)}};
        if (frame < 16) view.markers.push_back({40, SquareQuad({300, 300}, 150, 5)});
        if (frame >= 7) view.markers.push_back({42, SquareQuad({1100, 140}, 60, 20)});
        view.noiseSeed = static_cast<std::uint32_t>(frame);
        const GrayImage picture = composer.Compose(view);
        const std::set<int> expected = IdsOf(library.Detect(picture));
        EXPECT_EQ(IdsOf(video.Detect(picture)), expected) << "frame " << frame;
        EXPECT_EQ(expected.count(42), frame >= 7 ? 1U : 0U) << "the scene itself, frame " << frame;
    }
}

// A finger over one corner of a large marker, then lifted: the change is far
// smaller than the marker it completes, so the search round it may not hold
// the whole marker; the whole-frame search that follows a change finds it
// within a few frames, and from then on it stays found on a still picture.
TEST(VideoMarkerDetector, FindsALargeMarkerSoonAfterAFingerLeavesItsCorner) {
    SyntheticFrameComposer composer;
    const auto [uncovered, covered] = LargeMarkerUnderAFinger(composer);
    AprilTagDetector library;
    ASSERT_TRUE(IdsOf(library.Detect(covered)).empty()) << "the finger breaks the border";
    ASSERT_EQ(IdsOf(library.Detect(uncovered)), std::set<int>{77});

    const VideoDetectorOptions options;
    VideoMarkerDetector video(options);
    EXPECT_TRUE(video.Detect(covered).empty());
    int firstFound = -1;
    for (int frame = 1; frame <= 20; ++frame) {
        const bool found = IdsOf(video.Detect(uncovered)).count(77) == 1;
        if (found && firstFound < 0) firstFound = frame;
        if (firstFound >= 0) {
            EXPECT_TRUE(found) << "lost again at frame " << frame;
        }
    }
    ASSERT_GE(firstFound, 1);
    EXPECT_LE(firstFound, options.wholeSearchWithin);
}

// A marker hidden by a change after it was found, and uncovered later by a
// change far smaller than itself: a finger lifted off its corner, or a small
// marker laid over its code and slid away. The finger is lifted a few frames
// after the whole search its coming caused, and the small marker slides off
// in steps, so only the search at the moment of uncovering can find it in
// time. On every frame the video detector reports what the library's search
// of the whole frame reports.
TEST(VideoMarkerDetector, FindsAMarkerItSawBeforeOnTheFrameItIsUncovered) {
    SyntheticFrameComposer composer;
    const VideoDetectorOptions options;
    const auto finger = [&] {
        const auto [uncovered, covered] = LargeMarkerUnderAFinger(composer);
        std::vector<GrayImage> clip{uncovered};
        clip.insert(clip.end(), 4, covered);
        clip.insert(clip.end(), 3, uncovered);
        return clip;
    };
    const auto slidAway = [&] {
        SyntheticView view = Wall(6);
        view.markers = {{77, SquareQuad({500, 360}, 300, 0)}};
        std::vector<GrayImage> clip{composer.Compose(view)};
        view.markers.push_back({5, SquareQuad({500, 360}, 110, 0)});
        clip.insert(clip.end(), options.wholeSearchWithin + 2, composer.Compose(view));
        for (double x = 540; x <= 820; x += 40) {
            view.markers.back().corners = SquareQuad({x, 360}, 110, 0);
            clip.push_back(composer.Compose(view));
        }
        return clip;
    };
    AprilTagDetector library;
    for (const auto& [name, clip] : {std::pair{"finger", finger()}, std::pair{"slid away", slidAway()}}) {
        VideoMarkerDetector video(options);
        bool hiddenSeen = false;
        bool uncoveredSeen = false;
        for (std::size_t frame = 0; frame < clip.size(); ++frame) {
            const std::set<int> expected = IdsOf(library.Detect(clip[frame]));
            EXPECT_EQ(IdsOf(video.Detect(clip[frame])), expected) << name << ", frame " << frame;
            hiddenSeen = hiddenSeen || expected.count(77) == 0;
            uncoveredSeen = uncoveredSeen || (hiddenSeen && expected.count(77) == 1);
        }
        EXPECT_TRUE(hiddenSeen && uncoveredSeen) << name << ": the scene hides the marker and uncovers it";
    }
}

// What makes a steady camera cheap, counted rather than timed, on the
// detection benchmark's own footage (steady and noisy, one and four drifting
// markers at 1280x720, its first 100 frames, which hold a whole search every
// tenth frame as its 200 do): with every marker found on every frame, the regions
// searched add up to at most half the pixels of searching each frame whole.
// Room for an unknown marker round every moving one (a quarter of the frame
// each) used to make four of them a whole search on every frame.
TEST(VideoMarkerDetector, SearchesAtMostHalfThePixelsOfWholeFramesOnSteadyFootage) {
    for (const int markers : {1, 4}) {
        const auto& footage = bench::Footage(1280, 720, markers, false, 100);
        VideoMarkerDetector video;
        for (std::size_t frame = 0; frame < footage.size(); ++frame) {
            bench::Score score;
            bench::Tally(score, footage[frame], video.Detect(footage[frame].picture));
            ASSERT_EQ(score.found, markers) << markers << " markers, frame " << frame;
            ASSERT_EQ(score.falsePositives, 0) << markers << " markers, frame " << frame;
        }
        const double share = static_cast<double>(video.SearchedPixels()) / (footage.size() * 1280.0 * 720.0);
        RecordProperty("searched_share_" + std::to_string(markers), std::to_string(share));
        EXPECT_LE(share, 0.5) << markers << " markers";
    }
}

TEST(ChangeMap, FindsOnlyWhatChangedGrownToWholeKnownMarkersAndAligned) {
    GrayImage still(640, 480, 120);
    ChangeMap changes;
    changes.Measure(still);
    ASSERT_EQ(changes.RegionsToSearch({}), (std::vector<PixelRect>{{0, 0, 640, 480}})) << "nothing searched yet";
    changes.Searched({{0, 0, 640, 480}});

    GrayImage noisy = still;
    for (std::size_t i = 0; i < noisy.pixels.size(); i += 7)
        noisy.pixels[i] = static_cast<std::uint8_t>(120 + (i % 3) * 5);
    changes.Measure(noisy);
    EXPECT_TRUE(changes.RegionsToSearch({}).empty()) << "noise of a few grey levels is no change";

    GrayImage spot = still;
    for (int y = 200; y < 210; ++y) {
        for (int x = 300; x < 310; ++x) spot.At(x, y) = 10;
    }
    changes.Measure(spot);
    const auto regions = changes.RegionsToSearch({});
    ASSERT_EQ(regions.size(), 1U);
    EXPECT_TRUE(Contains(regions[0], {300 - 24, 200 - 24, 10 + 48, 10 + 48})) << "room round the change";
    EXPECT_EQ(regions[0].x % 8, 0);
    EXPECT_EQ(regions[0].y % 8, 0);
    EXPECT_LT(regions[0].width * regions[0].height, 640 * 480 / 4);

    // A known marker whose corner the change touches is searched again whole.
    const Quad known{{{305, 205}, {505, 205}, {505, 405}, {305, 405}}};
    const auto withKnown = changes.RegionsToSearch({known});
    ASSERT_EQ(withKnown.size(), 1U);
    EXPECT_TRUE(Contains(withKnown[0], BoundsOf(known)));

    changes.Searched(regions);
    changes.Measure(spot);
    EXPECT_TRUE(changes.RegionsToSearch({}).empty()) << "searched once, the spot is no longer a change";
}

// Four drifting markers at 1280x720 used to be searched with room for an
// unknown marker a quarter of the frame wide each, which covered half the frame
// and fell back to a whole search. A change round a known marker is that marker
// moving and gets its own room; any change elsewhere still gets the wide room.
TEST(ChangeMap, GivesAMovingMarkerItsOwnRoomAndAnyOtherChangeRoomForALargeOne) {
    GrayImage still(1280, 720, 120);
    ChangeMap changes;
    changes.Measure(still);
    changes.Searched({{0, 0, 1280, 720}});
    GrayImage moved = still;
    for (int y = 300; y < 320; ++y) {
        for (int x = 300; x < 320; ++x) moved.At(x, y) = 10;
    }
    changes.Measure(moved);
    const Quad near{{{296, 296}, {336, 296}, {336, 336}, {296, 336}}};
    const Quad far{{{900, 500}, {940, 500}, {940, 540}, {900, 540}}};
    const PixelRect wideRoom{300 - 180, 300 - 180, 20 + 360, 20 + 360};

    const auto moving = changes.RegionsToSearch({near, far});
    ASSERT_EQ(moving.size(), 1U);
    EXPECT_TRUE(Contains(moving[0], {296 - 24, 296 - 24, 40 + 48, 40 + 48})) << "the marker with its context";
    EXPECT_LT(moving[0].width * moving[0].height, 200 * 200);
    for (const auto& known : {std::vector<Quad>{}, std::vector<Quad>{far}}) {
        const auto unexplained = changes.RegionsToSearch(known);
        ASSERT_EQ(unexplained.size(), 1U);
        EXPECT_TRUE(Contains(unexplained[0], wideRoom)) << known.size() << " markers known elsewhere";
    }
}

}  // namespace
}  // namespace engine
