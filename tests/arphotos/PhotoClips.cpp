// Writes the browser journey's camera clips from the real photos: for each
// marker ID the game's locations stand for (0 to 3), a clip of a photo of that
// printed marker, cropped around it and scaled to the camera's size, swaying a
// little as a hand-held phone does; and none.y4m, a photo with no marker. All
// clips have one header and one length, so a test can write one over another
// while the browser's fake camera plays it.
//
//   ar_photo_clips FOLDER OUT_DIR WIDTHxHEIGHT
//
// Every frame is checked with the client's own detector: it must find the
// clip's marker and no other of the four, and nothing in none.y4m. Prints, per
// clip, the photo it came from. Exit status: 0 when all five were written, 1
// when a marker cannot be filmed clearly, 2 on bad arguments or unreadable
// photos, 77 (a skip for ctest) when the folder is absent.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ar/AprilTagDetector.h"
#include "engine/ar/MarkerGeometry.h"
#include "engine/ar/VideoMarkerDetector.h"
#include "tests/arphotos/PhotoFiles.h"

namespace {

constexpr int FirstId = 0;
constexpr int LastId = 3;
constexpr int Frames = 30;
constexpr int FramesPerSecond = 30;
constexpr double Pi = 3.14159265358979323846;

struct Crop {
    double centreX = 0;
    double centreY = 0;
    double height = 0;  // of the photo's pixels the frame shows, top to bottom
};

struct Found {
    engine::GrayImage photo;
    std::string name;
    engine::MarkerDetection marker;
};

double SideOf(const engine::MarkerDetection& marker) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        const auto& a = marker.corners[i];
        const auto& b = marker.corners[(i + 1) % 4];
        sum += std::hypot(a.x - b.x, a.y - b.y);
    }
    return sum / 4;
}

// One frame of the crop, sampled bilinearly; the hand's sway moves the crop by
// a few percent of its height over the clip.
engine::GrayImage FrameOf(const engine::GrayImage& photo, const Crop& crop, int width, int height, int index) {
    const double phase = 2 * Pi * index / Frames;
    const double scale = crop.height / height;
    const double left = crop.centreX + 0.03 * crop.height * std::sin(phase) - width * scale / 2;
    const double top = crop.centreY + 0.02 * crop.height * std::sin(2 * phase) - crop.height / 2;
    engine::GrayImage frame(width, height);
    for (int y = 0; y < height; ++y) {
        const double py = std::clamp(top + (y + 0.5) * scale - 0.5, 0.0, photo.height - 1.001);
        const int y0 = static_cast<int>(py);
        const double fy = py - y0;
        for (int x = 0; x < width; ++x) {
            const double px = std::clamp(left + (x + 0.5) * scale - 0.5, 0.0, photo.width - 1.001);
            const int x0 = static_cast<int>(px);
            const double fx = px - x0;
            const double value = (photo.At(x0, y0) * (1 - fx) + photo.At(x0 + 1, y0) * fx) * (1 - fy) +
                                 (photo.At(x0, y0 + 1) * (1 - fx) + photo.At(x0 + 1, y0 + 1) * fx) * fy;
            frame.At(x, y) = static_cast<std::uint8_t>(std::lround(value));
        }
    }
    return frame;
}

// The marker IDs of the game's locations found in the frame.
std::vector<int> GameIdsIn(engine::IMarkerDetector& detector, const engine::GrayImage& frame) {
    std::vector<int> ids;
    for (const auto& marker : detector.Detect(frame)) {
        if (marker.id >= FirstId && marker.id <= LastId) ids.push_back(marker.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Every frame, as the client's detector sees the clip played from its start.
std::optional<std::vector<engine::GrayImage>> CheckedFrames(const engine::GrayImage& photo, const Crop& crop, int width,
                                                            int height, std::optional<int> id) {
    engine::VideoMarkerDetector detector;
    detector.Prepare();
    std::vector<engine::GrayImage> frames;
    const std::vector<int> wanted = id ? std::vector<int>{*id} : std::vector<int>{};
    for (int i = 0; i < Frames; ++i) {
        frames.push_back(FrameOf(photo, crop, width, height, i));
        if (GameIdsIn(detector, frames.back()) != wanted) return std::nullopt;
    }
    return frames;
}

bool WriteClip(const std::filesystem::path& file, const std::vector<engine::GrayImage>& frames) {
    std::ofstream out(file, std::ios::binary);
    const int width = frames.front().width;
    const int height = frames.front().height;
    out << "YUV4MPEG2 W" << width << " H" << height << " F" << FramesPerSecond << ":1 Ip A1:1 C420jpeg\n";
    // The photos are read as grey; the chroma planes stay neutral.
    const std::string chroma(static_cast<std::size_t>(width / 2) * static_cast<std::size_t>(height / 2) * 2, '\x80');
    for (const auto& frame : frames) {
        out << "FRAME\n";
        out.write(reinterpret_cast<const char*>(frame.pixels.data()),
                  static_cast<std::streamsize>(frame.pixels.size()));
        out.write(chroma.data(), static_cast<std::streamsize>(chroma.size()));
    }
    return static_cast<bool>(out);
}

// Photos whose sources name more of the four IDs come first: one photo of all
// four is read once.
std::vector<const arphotos::Photo*> ByGameIds(const std::vector<arphotos::Photo>& photos) {
    std::vector<std::pair<int, const arphotos::Photo*>> counted;
    for (const auto& photo : photos) {
        int n = 0;
        for (int id = FirstId; id <= LastId; ++id) n += photo.truth && photo.truth->count(id) ? 1 : 0;
        if (n > 0) counted.emplace_back(n, &photo);
    }
    std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const arphotos::Photo*> ordered;
    for (const auto& [n, photo] : counted) ordered.push_back(photo);
    return ordered;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    if (argc != 4 || std::sscanf(argv[3], "%dx%d", &width, &height) != 2 || width < 64 || height < 64 ||
        width % 2 != 0 || height % 2 != 0) {
        std::cerr << "usage: ar_photo_clips FOLDER OUT_DIR WIDTHxHEIGHT (even sizes, 64 or more)\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path out = argv[2];
    if (!std::filesystem::is_directory(folder)) {
        std::cout << "skipped: no photo folder at " << folder << "\n";
        return 77;
    }
    std::string error;
    const auto photos = arphotos::ReadManifest(folder, error);
    if (photos.empty()) {
        std::cerr << error << "\n";
        return 2;
    }
    std::filesystem::create_directories(out);

    // The clearest sighting of each ID in the photos.
    std::map<int, Found> found;
    engine::AprilTagDetector library;
    library.Prepare();
    for (const arphotos::Photo* photo : ByGameIds(photos)) {
        if (found.size() == LastId - FirstId + 1) break;
        auto picture = arphotos::LoadLuma(photo->file);
        if (!picture) {
            std::cerr << "cannot read " << photo->file << "\n";
            return 2;
        }
        for (const auto& marker : library.Detect(*picture)) {
            if (marker.id < FirstId || marker.id > LastId) continue;
            auto known = found.find(marker.id);
            if (known == found.end() || SideOf(known->second.marker) < SideOf(marker)) {
                found[marker.id] = Found{*picture, photo->name, marker};
            }
        }
    }

    int failures = 0;
    for (int id = FirstId; id <= LastId; ++id) {
        const auto sighting = found.find(id);
        if (sighting == found.end()) {
            std::cout << "marker " << id << ": in no photo\n";
            ++failures;
            continue;
        }
        const auto& [photo, name, marker] = sighting->second;
        // The marker fills about a third of the frame's height, less when the
        // crop would take in another of the four.
        Crop crop{marker.centre.x, marker.centre.y, SideOf(marker) * 3};
        std::optional<std::vector<engine::GrayImage>> frames;
        for (int zoom = 0; zoom < 4 && !frames; ++zoom, crop.height *= 0.8) {
            frames = CheckedFrames(photo, crop, width, height, id);
        }
        if (!frames || !WriteClip(out / ("marker-" + std::to_string(id) + ".y4m"), *frames)) {
            std::cout << "marker " << id << ": not clearly filmed from " << name << "\n";
            ++failures;
            continue;
        }
        std::cout << "marker " << id << ": " << name << ", " << std::lround(SideOf(marker)) << " px in the photo\n";
    }

    // No marker: a photo the sources say shows none, its middle filmed.
    bool none = false;
    for (const auto& photo : photos) {
        if (!photo.negative || none) continue;
        const auto picture = arphotos::LoadLuma(photo.file);
        if (!picture) continue;
        const Crop crop{picture->width / 2.0, picture->height / 2.0, picture->height * 0.6};
        const auto frames = CheckedFrames(*picture, crop, width, height, std::nullopt);
        if (frames && WriteClip(out / "none.y4m", *frames)) {
            std::cout << "none: " << photo.name << "\n";
            none = true;
        }
    }
    if (!none) {
        std::cout << "none: no photo without a marker could be filmed\n";
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
