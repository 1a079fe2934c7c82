#pragma once
// A picture in memory: 32-bit RGBA pixels, rows top to bottom, no padding.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    friend bool operator==(Rgba8, Rgba8) = default;
};

class Texture {
public:
    Texture() = default;
    // A width × height texture filled with one colour; sizes below 0 are taken as 0.
    Texture(int width, int height, Rgba8 fill = {0, 0, 0, 0});

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }

    // Pixels outside the texture read as transparent black and ignore writes.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 colour);
    // Replaces every pixel; the span must hold Width() × Height() colours.
    void SetPixels(std::span<const Rgba8> colours);

    // The raw bytes, 4 per pixel in R, G, B, A order.
    std::span<const std::uint8_t> Bytes() const { return bytes; }
    std::span<std::uint8_t> MutableBytes() { return bytes; }

    // Takes over RGBA bytes; empty when their count is not width × height × 4.
    static std::optional<Texture> FromBytes(int width, int height, std::vector<std::uint8_t> rgba);

private:

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

}  // namespace engine
