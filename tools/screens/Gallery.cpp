/*
 * Runs the screen tour and either saves its pictures with a Markdown page or compares them with
 * saved ones. Both entry points hand a visitor to Walk, which acts the stops out in tour order on
 * one shared stage, so a stop starts from whatever the previous one left. Faults from the audit,
 * the camera measurement and the visitor gather in one list that Walk returns. A fault does not
 * end the tour; an exception from the stage does.
 */
#include "tools/screens/Gallery.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/image/Png.h"
#include "tools/screens/CameraShowing.h"
#include "tools/screens/ScreenTour.h"

namespace tools::screens {
namespace {

namespace fs = std::filesystem;

// A size with an empty folder name adds no level: the stop "memo" becomes folder/memo.png at 540 ×
// 960 and folder/1080x2340/memo.png at the tall size. Writing and checking share this rule, so a
// change here moves both.
fs::path PictureFile(const fs::path& folder, const ShotSize& size, const std::string& stop) {
    return folder / size.folder / (stop + ".png");
}

// Takes a fraction, not a percentage: 0.256 gives "25.6 %".
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * share);
    return text;
}

// Judges a stop over the camera picture at every screen size; one line for
// its caption.
std::string JudgeCamera(InterfaceStage& stage, const TourStop& stop, std::vector<std::string>& faults) {
    // A size that falls short still adds its part, so the caption tells the measured values even
    // when faults are reported.
    std::string summary;
    for (const ShotSize& size : ShotSizes) {
        const CameraShowing showing = MeasureCameraShowing(stage, size);
        const std::string at = stop.name + " at " + std::to_string(size.width) + "×" + std::to_string(size.height);
        if (showing.share < LeastCameraShare)
            faults.push_back(at + ": the camera shows over only " + Percent(showing.share) + " of the screen");
        // Formatted ahead of the check because the fault and the caption both use it; the check
        // itself compares the unrounded number.
        char contrast[16];
        std::snprintf(contrast, sizeof contrast, "%.1f:1", showing.leastContrast);
        if (showing.leastContrast < LeastTextContrast)
            faults.push_back(at + ": " + showing.leastReadable + " contrasts only " + contrast);
        summary += (summary.empty() ? "" : ", ") + Percent(showing.share) + " at " + std::to_string(size.width) + "×" +
                   std::to_string(size.height) + " (text " + contrast + " or more)";
    }
    return "the camera shows over " + summary;
}

// Acts out each stop, lets it settle and hands it on with the audit's faults
// named after it, and for a stop over the camera what shows of it.
template <class Visit>
std::vector<std::string> Walk(InterfaceStage& stage, Visit visit) {
    std::vector<std::string> faults;
    for (const TourStop& stop : InterfaceTour()) {
        stop.act(stage);
        stage.Seconds(stop.settle);
        // Audited after the settle time, since a panel still moving or fading would be judged in a
        // passing state.
        for (const std::string& fault : stage.Audit()) faults.push_back(stop.name + ": " + fault);
        const std::string camera = stop.overCamera ? JudgeCamera(stage, stop, faults) : std::string();
        // The visitor gets the list by reference, so its own faults follow this stop's audit and
        // camera faults.
        visit(stop, camera, faults);
    }
    return faults;
}

}  // namespace

std::string PictureDifference(const engine::Texture& drawn, const engine::Texture& committed) {
    // Sizes are compared first because the loops below read both pictures within the drawn one's
    // bounds.
    if (drawn.Width() != committed.Width() || drawn.Height() != committed.Height()) {
        return "drawn " + std::to_string(drawn.Width()) + "×" + std::to_string(drawn.Height()) + ", committed " +
               std::to_string(committed.Width()) + "×" + std::to_string(committed.Height());
    }
    long count = 0;
    // The box starts inside out, left and top past the picture and right and bottom at -1, so the
    // first differing pixel sets all four sides. If just (3, 5) and (10, 2) differ, the box is (3,
    // 2)–(10, 5), both corners included.
    int left = drawn.Width();
    int top = drawn.Height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < drawn.Height(); ++y) {
        for (int x = 0; x < drawn.Width(); ++x) {
            const engine::Rgba8 p = drawn.GetPixel(x, y);
            const engine::Rgba8 q = committed.GetPixel(x, y);
            if (p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a) continue;
            ++count;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (count == 0) return {};
    return std::to_string(count) + " pixels differ, within (" + std::to_string(left) + ", " + std::to_string(top) +
           ")–(" + std::to_string(right) + ", " + std::to_string(bottom) + ")";
}

std::vector<std::string> WriteGallery(InterfaceStage& stage, const fs::path& folder, const fs::path& page) {
    std::ofstream gallery(page);
    gallery << "# Screens\n\nEvery panel and popup of the interface, and every game mid-play, as the screen tour "
               "(`tools/screens/`) reaches them, at 540 × 960; the same at 1080 × 2340 are in `screens/1080x2340/`. "
               "Redraw with `cmake --build --preset dev --target screens`; `scripts/check-screens` compares them "
               "with a fresh tour and audits every screen.\n\n"
               "| screen | |\n| --- | --- |\n";
    // Links must start from the page's own folder: for a page docs/screens.md with pictures in
    // docs/screens, the link to memo is screens/memo.png.
    const auto relative = fs::relative(folder, page.parent_path());
    return Walk(stage, [&](const TourStop& stop, const std::string& camera, std::vector<std::string>& faults) {
        // By reference, not by copy: InterfaceStage::Shot tells the sizes apart by address.
        for (const ShotSize& size : ShotSizes) {
            const fs::path file = PictureFile(folder, size, stop.name);
            fs::create_directories(file.parent_path());
            if (!engine::SavePng(stage.Shot(size), file))
                faults.push_back(stop.name + ": cannot write " + file.string());
        }
        // The row links the picture lying directly in the gallery's folder, the 540 × 960 one.
        // generic_string writes forward slashes on any platform, as a link needs.
        gallery << "| **" << stop.name << "**<br>" << stop.caption << (camera.empty() ? "" : ": " + camera) << " | !["
                << stop.name << "](" << (relative / (stop.name + ".png")).generic_string() << ") |\n";
    });
}

std::vector<std::string> CheckGallery(InterfaceStage& stage, const fs::path& folder, const fs::path& differing) {
    return Walk(stage, [&](const TourStop& stop, const std::string&, std::vector<std::string>& faults) {
        for (const ShotSize& size : ShotSizes) {
            const engine::Texture shot = stage.Shot(size);
            const fs::path file = PictureFile(folder, size, stop.name);
            const auto committed = engine::LoadPng(file);
            // A picture that is missing or cannot be loaded counts as a difference, so a new stop
            // gets its drawing written out too.
            const std::string difference =
                committed ? PictureDifference(shot, *committed) : "no committed picture " + file.string();
            if (difference.empty()) continue;
            // Keeps the gallery's layout below `differing`, so a drawing has the same relative
            // path as its committed picture.
            const fs::path drawn = PictureFile(differing, size, stop.name);
            fs::create_directories(drawn.parent_path());
            engine::SavePng(shot, drawn);
            faults.push_back(stop.name + " at " + std::to_string(size.width) + "×" + std::to_string(size.height) +
                             ": " + difference + " (this drawing: " + drawn.string() + ")");
        }
    });
}

}  // namespace tools::screens
