#pragma once
// A picture in memory: 32-bit RGBA pixels, rows top to bottom, no padding.

#include <cstdint>
#include <functional>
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

    // Makes the pixels of a texture whose size is known before them.
    using PixelSource = std::function<std::optional<Texture>()>;
    // A width × height texture whose pixels `make` gives on their first use,
    // for a picture loaded with its scene that may never be shown. Textures
    // live on the frame-loop thread, so that first use takes no lock. Pixels
    // that do not come, or come in another size, read as transparent black.
    static Texture OnFirstUse(int width, int height, PixelSource make);
    // Whether the pixels are there yet (always, but for OnFirstUse).
    bool PixelsMade() const { return !pending; }

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }

    // Pixels outside the texture read as transparent black and ignore writes.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 colour);
    // Replaces every pixel; the span must hold Width() × Height() colours.
    void SetPixels(std::span<const Rgba8> colours);

    // The raw bytes, 4 per pixel in R, G, B, A order.
    std::span<const std::uint8_t> Bytes() const {
        MakePixels();
        return bytes;
    }
    std::span<std::uint8_t> MutableBytes() {
        MakePixels();
        return bytes;
    }

    // Takes over RGBA bytes; empty when their count is not width × height × 4.
    static std::optional<Texture> FromBytes(int width, int height, std::vector<std::uint8_t> rgba);

private:
    void MakePixels() const {
        if (pending) [[unlikely]]
            MakePendingPixels();
    }
    void MakePendingPixels() const;

    int width = 0;
    int height = 0;
    // Filled on first use when `pending` is set; both change only then.
    mutable std::vector<std::uint8_t> bytes;
    mutable PixelSource pending;
};

}  // namespace engine
