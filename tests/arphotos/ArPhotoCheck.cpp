// The real-photo check of marker detection: on every photo of the set, at its
// own size and scaled to the client's camera size, the video detector must
// find every marker the fiducial library's default search finds, on the first
// frame it sees, on a still picture twelve frames on, when the markers are
// uncovered and when they are covered again; and no ID that is not in the
// picture may be clear enough to open a game.
//
//   ar_photo_check [FOLDER]    FOLDER defaults to ../shared/ar-photos
//
// Prints one line per photo and size (IDs the library finds, what we miss on
// each frame, milliseconds per frame for both) and a summary. Exit status: 0
// when nothing is missed, 1 when something is, 2 when a photo cannot be read,
// 77 (a skip for ctest) when the folder is absent.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <set>
#include <string>

#include "engine/ar/AprilTagDetector.h"
#include "engine/ar/MarkerTrackingEngine.h"
#include "engine/ar/SyntheticFrameComposer.h"
#include "engine/ar/VideoMarkerDetector.h"
#include "tests/arphotos/PhotoFiles.h"

namespace {

constexpr int CameraSide = 1280;
constexpr int StillFrames = 12;
constexpr double DimFactor = 0.3;

using Ids = std::set<int>;

Ids IdsOf(const std::vector<engine::MarkerDetection>& found) {
    Ids ids;
    for (const auto& d : found) ids.insert(d.id);
    return ids;
}

Ids Minus(const Ids& a, const Ids& b) {
    Ids out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

std::string Text(const Ids& ids) {
    std::string out;
    for (int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out.empty() ? "-" : out;
}

template <class Detector>
std::vector<engine::MarkerDetection> Timed(Detector& detector, const engine::GrayImage& frame, double& millis) {
    const auto start = std::chrono::steady_clock::now();
    auto found = detector.Detect(frame);
    millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return found;
}

struct Totals {
    int libraryMarkers = 0;
    int missed = 0;
    int stale = 0;  // covered markers still reported
    int cases = 0;
    int faster = 0;
    float worstFalseMargin = -1;  // of IDs not in the picture, ours
    float openingThreshold = engine::TrackingSettings{}.lowConfidenceMargin;
    int falseOpening = 0;  // false IDs clear enough to open a game
    int dimTrue = 0;
    int dimLimited = 0;             // true IDs at low light too unclear to open a game
    std::vector<float> dimMargins;  // of true IDs at low light
    int falseFound = 0;
};

void CountFalse(Totals& totals, const std::vector<engine::MarkerDetection>& found, const std::optional<Ids>& truth,
                const std::string& where) {
    if (!truth) return;
    for (const auto& d : found) {
        if (truth->count(d.id)) continue;
        ++totals.falseFound;
        totals.worstFalseMargin = std::max(totals.worstFalseMargin, d.decisionMargin);
        if (d.decisionMargin >= totals.openingThreshold) {
            ++totals.falseOpening;
            std::cout << "  FALSE ID " << d.id << " (margin " << d.decisionMargin << ") in " << where << "\n";
        }
    }
}

void CheckPicture(Totals& totals, const arphotos::Photo& photo, const engine::GrayImage& picture) {
    // The decoding tables are built before the clocks start: the client builds
    // its one off the frame loop.
    engine::AprilTagDetector library;
    library.Prepare();
    double libraryMs = 0, firstMs = 0, stillMs = 0, enterMs = 0, ms = 0;
    const Ids expected = IdsOf(Timed(library, picture, libraryMs));
    const engine::GrayImage covered = arphotos::MiddleCovered(picture);
    const Ids expectedCovered = IdsOf(library.Detect(covered));
    const engine::GrayImage dim = arphotos::Dimmed(picture, DimFactor);
    const Ids expectedDim = IdsOf(library.Detect(dim));

    engine::VideoMarkerDetector still;
    still.Prepare();
    const auto first = Timed(still, picture, firstMs);
    std::vector<engine::MarkerDetection> twelfth;
    std::vector<double> stillTimes;
    for (int frame = 2; frame <= StillFrames; ++frame) {
        twelfth = Timed(still, picture, ms);
        stillTimes.push_back(ms);
    }
    std::sort(stillTimes.begin(), stillTimes.end());
    stillMs = stillTimes[stillTimes.size() / 2];

    engine::VideoMarkerDetector entering;
    const Ids whileCovered = IdsOf(entering.Detect(covered));
    const Ids uncovered = IdsOf(Timed(entering, picture, enterMs));
    const Ids coveredAgain = IdsOf(entering.Detect(covered));

    engine::VideoMarkerDetector lowLight;
    const auto dimFound = lowLight.Detect(dim);

    const Ids missFirst = Minus(expected, IdsOf(first));
    const Ids missStill = Minus(expected, IdsOf(twelfth));
    const Ids missEnter = Minus(expected, uncovered);
    const Ids missCovered = Minus(expectedCovered, whileCovered);
    const Ids missAgain = Minus(expectedCovered, coveredAgain);
    const Ids missDim = Minus(expectedDim, IdsOf(dimFound));
    Ids coveredMisses = missCovered;
    coveredMisses.insert(missAgain.begin(), missAgain.end());
    const Ids stale = Minus(Minus(coveredAgain, expectedCovered), Minus(whileCovered, expectedCovered));
    const int missed = static_cast<int>(missFirst.size() + missStill.size() + missEnter.size() + missCovered.size() +
                                        missAgain.size() + missDim.size());

    totals.libraryMarkers += static_cast<int>(expected.size());
    totals.missed += missed;
    totals.stale += static_cast<int>(stale.size());
    ++totals.cases;
    if (stillMs * 2 <= libraryMs) ++totals.faster;
    const std::string where =
        photo.name + " at " + std::to_string(picture.width) + "x" + std::to_string(picture.height);
    CountFalse(totals, first, photo.truth, where);
    CountFalse(totals, dimFound, photo.truth, where + " dimmed");
    if (photo.truth) {
        for (const auto& d : dimFound) {
            if (!photo.truth->count(d.id)) continue;
            ++totals.dimTrue;
            totals.dimMargins.push_back(d.decisionMargin);
            if (d.decisionMargin < totals.openingThreshold) ++totals.dimLimited;
        }
    }

    std::printf(
        "%-44s %4dx%-4d lib %3zu  miss f1 %-6s f12 %-6s enter %-6s covered %-6s dim %-6s stale %-6s  "
        "ms lib %7.2f f1 %7.2f f12 %6.2f enter %7.2f\n",
        photo.name.c_str(), picture.width, picture.height, expected.size(), Text(missFirst).c_str(),
        Text(missStill).c_str(), Text(missEnter).c_str(), Text(coveredMisses).c_str(), Text(missDim).c_str(),
        Text(stale).c_str(), libraryMs, firstMs, stillMs, enterMs);
}

// Black and white cells of one size, as tiled floors, print and grilles show:
// many quads that decode to something.
engine::GrayImage Cells(std::mt19937& random, int cell) {
    engine::GrayImage frame(640, 480);
    std::bernoulli_distribution black(0.5);
    std::vector<std::uint8_t> grid(static_cast<std::size_t>((640 / cell + 1) * (480 / cell + 1)));
    for (auto& g : grid) g = black(random) ? 20 : 235;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x)
            frame.At(x, y) = grid[static_cast<std::size_t>(y / cell * (640 / cell + 1) + x / cell)];
    }
    return frame;
}

// Marker-free pictures: cluttered scenes, plain noise and random cells, where
// every ID found is false.
void CheckNoise(Totals& totals) {
    engine::SyntheticFrameComposer composer;
    std::mt19937 random(7);
    for (std::uint32_t seed = 1; seed <= 64; ++seed) {
        engine::GrayImage frame;
        if (seed > 24) {
            frame = Cells(random, 4 + static_cast<int>(seed % 9));
        } else if (seed <= 16) {
            engine::SyntheticView view;
            view.backgroundSeed = seed;
            view.noiseSigma = 6;
            view.noiseSeed = seed;
            view.blurRadius = static_cast<int>(seed % 3);
            frame = composer.Compose(view);
        } else {
            frame = engine::GrayImage(640, 480);
            std::uniform_int_distribution<int> grey(0, 255);
            for (auto& p : frame.pixels) p = static_cast<std::uint8_t>(grey(random));
        }
        engine::VideoMarkerDetector detector;
        CountFalse(totals, detector.Detect(frame), Ids{}, "noise frame " + std::to_string(seed));
        CountFalse(totals, detector.Detect(arphotos::Dimmed(frame, DimFactor)), Ids{},
                   "dimmed noise frame " + std::to_string(seed));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "../shared/ar-photos";
    if (!std::filesystem::is_directory(folder)) {
        std::cout << "The photo folder " << folder.string()
                  << " is absent: the real-photo check of marker detection did not run.\n";
        return 77;
    }
    std::string error;
    const auto photos = arphotos::ReadManifest(folder, error);
    if (photos.empty()) {
        std::cout << "The photo folder " << folder.string() << " cannot be used: " << error << "\n";
        return 2;
    }
    Totals totals;
    for (const auto& photo : photos) {
        const auto picture = arphotos::LoadLuma(photo.file);
        if (!picture) {
            std::cout << "Cannot read " << photo.file.string() << "\n";
            return 2;
        }
        CheckPicture(totals, photo, *picture);
        if (std::max(picture->width, picture->height) > CameraSide) {
            CheckPicture(totals, photo, arphotos::ScaledToFit(*picture, CameraSide));
        }
    }
    CheckNoise(totals);
    std::printf(
        "\n%zu photos, %d cases: %d markers found by the library, %d missed by ours (all frames), "
        "%d covered markers still reported; still frames at least twice as fast as the library in %d cases\n",
        photos.size(), totals.cases, totals.libraryMarkers, totals.missed, totals.stale, totals.faster);
    std::sort(totals.dimMargins.begin(), totals.dimMargins.end());
    std::printf("true IDs at x%.1f light, margins: ", DimFactor);
    for (std::size_t i = 0; i < totals.dimMargins.size();
         i += std::max<std::size_t>(1, totals.dimMargins.size() / 10)) {
        std::printf("%.1f ", totals.dimMargins[i]);
    }
    std::printf("\n%d false IDs; ", totals.falseFound);
    std::printf(
        "false IDs: clearest margin %.1f, %d clear enough to open a game (margin >= %.1f); at x%.1f light "
        "%d of %d true IDs too unclear to open one\n",
        totals.worstFalseMargin, totals.falseOpening, totals.openingThreshold, DimFactor, totals.dimLimited,
        totals.dimTrue);
    return totals.missed == 0 && totals.stale == 0 && totals.falseOpening == 0 ? 0 : 1;
}
