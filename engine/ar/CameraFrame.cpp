/*
 * Converts between RGBA textures and 8-bit luma images, pixel by pixel in the same order.
 */
#include "engine/ar/CameraFrame.h"

namespace engine {

GrayImage ToGray(const Texture& picture) {
    GrayImage out(picture.Width(), picture.Height());
    const std::span<const std::uint8_t> bytes = picture.Bytes();
    // The weights add up to 256 and 128 rounds to nearest, so white gives (65280 + 128) >> 8 = 255
    // and still fits a byte.
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const std::uint8_t* p = &bytes[4 * i];
        // BT.601 weights in 8-bit fixed point.
        out.pixels[i] = static_cast<std::uint8_t>((77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8);
    }
    return out;
}

Texture ToTexture(const GrayImage& image) {
    std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        std::uint8_t* p = &rgba[4 * i];
        p[0] = p[1] = p[2] = image.pixels[i];
        p[3] = 255;
    }
    return Texture::FromBytes(image.width, image.height, std::move(rgba)).value_or(Texture());
}

}  // namespace engine
