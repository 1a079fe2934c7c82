#include "engine/ar/CameraFrame.h"

namespace engine {

GrayImage ToGray(const RgbaImage& image) {
    GrayImage out(image.width, image.height);
    const std::size_t count = out.pixels.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &image.pixels[4 * i];
        // BT.601 weights in 8-bit fixed point.
        out.pixels[i] = static_cast<std::uint8_t>((77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8);
    }
    return out;
}

RgbaImage ToRgba(const GrayImage& image) {
    RgbaImage out{image.width, image.height, std::vector<std::uint8_t>(image.pixels.size() * 4)};
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        std::uint8_t* p = &out.pixels[4 * i];
        p[0] = p[1] = p[2] = image.pixels[i];
        p[3] = 255;
    }
    return out;
}

}  // namespace engine
