#pragma once
// Reading the real-photo set: its manifest, its pictures (JPEG or PNG) as
// luma, and the picture changes the check plays through the detectors.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/ar/CameraFrame.h"

namespace arphotos {

struct Photo {
    std::string name;
    std::filesystem::path file;
    bool negative = false;               // a picture with no marker in it
    std::optional<std::set<int>> truth;  // the marker IDs in it, where the source says
};

// The photos the manifest lists, or the reason there are none.
std::vector<Photo> ReadManifest(const std::filesystem::path& folder, std::string& error);
std::optional<engine::GrayImage> LoadLuma(const std::filesystem::path& file);

// Area-averaged to fit within `longestSide` pixels; unchanged when it already does.
engine::GrayImage ScaledToFit(const engine::GrayImage& picture, int longestSide);
engine::GrayImage Dimmed(const engine::GrayImage& picture, double factor);
// The middle ninth of the picture painted over in mid-grey, as a hand or a
// passer-by would hide it.
engine::GrayImage MiddleCovered(const engine::GrayImage& picture);

}  // namespace arphotos
