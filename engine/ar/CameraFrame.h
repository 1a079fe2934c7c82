#pragma once
// Pictures that travel from a camera source to the detector and the camera view.
//
//   GrayImage      8-bit luma, what the detector reads
//   CameraFrame    one captured picture: luma for detection, RGBA for display
//   ToGray / ToTexture  conversions between the two (ITU-R BT.601 luma)

#include <cstdint>
#include <vector>

#include "engine/image/Texture.h"

namespace engine {

struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row-major, stride == width

    GrayImage() = default;
    GrayImage(int w, int h, std::uint8_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t At(int x, int y) const { return pixels[Index(x, y)]; }
    std::uint8_t& At(int x, int y) { return pixels[Index(x, y)]; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

struct CameraFrame {
    GrayImage luma;
    Texture rgba;
    // Counts up by one for every frame a source delivers, so that a consumer can
    // tell a new frame from the one it already processed.
    std::uint64_t sequence = 0;
};

GrayImage ToGray(const Texture& picture);
Texture ToTexture(const GrayImage& image);

}  // namespace engine
