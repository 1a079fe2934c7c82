/*
 * Pixels sit in one row-major byte array, four bytes each, filled at construction or, for a
 * texture from OnFirstUse, by its source when they are first needed. Single-pixel access checks
 * the coordinates before asking for the pixels, so a call outside the texture never runs the
 * source. The size is fixed up front and the source's result must match it.
 */
#include "engine/image/Texture.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

Texture::Texture(int w, int h, Rgba8 fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    // Widened before multiplying, since 32768 × 32768 × 4 would overflow int.
    bytes.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = fill.r;
        bytes[i + 1] = fill.g;
        bytes[i + 2] = fill.b;
        bytes[i + 3] = fill.a;
    }
}

std::optional<Texture> Texture::FromBytes(int w, int h, std::vector<std::uint8_t> rgba) {
    if (w < 0 || h < 0) return std::nullopt;
    if (rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return std::nullopt;
    Texture texture;
    texture.width = w;
    texture.height = h;
    texture.bytes = std::move(rgba);
    return texture;
}

Texture Texture::OnFirstUse(int w, int h, PixelSource make) {
    Texture texture;
    texture.width = std::max(w, 0);
    texture.height = std::max(h, 0);
    texture.pending = std::move(make);
    return texture;
}

void Texture::MakePendingPixels() const {
    // Taken out first: the source runs once, whatever it does.
    const PixelSource make = std::exchange(pending, nullptr);
    std::optional<Texture> made = make();
    if (made && made->width == width && made->height == height) {
        // The made texture may itself still be pending; without this its empty byte array would be
        // moved out.
        made->MakePixels();
        bytes = std::move(made->bytes);
    } else {
        // A full-size zero array keeps later indexing within bounds.
        bytes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    }
}

Rgba8 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    MakePixels();
    // With width 10, pixel (3, 2) starts at byte (2 × 10 + 3) × 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
}

void Texture::SetPixel(int x, int y, Rgba8 colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    MakePixels();
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    bytes[i] = colour.r;
    bytes[i + 1] = colour.g;
    bytes[i + 2] = colour.b;
    bytes[i + 3] = colour.a;
}

void Texture::SetPixels(std::span<const Rgba8> colours) {
    MakePixels();
    assert(colours.size() * 4 == bytes.size() && "SetPixels needs exactly Width() * Height() colours");
    // With asserts compiled out, a short span leaves the remaining pixels unchanged and surplus
    // colours are ignored.
    const std::size_t count = std::min(colours.size(), bytes.size() / 4);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i * 4] = colours[i].r;
        bytes[i * 4 + 1] = colours[i].g;
        bytes[i * 4 + 2] = colours[i].b;
        bytes[i * 4 + 3] = colours[i].a;
    }
}

}  // namespace engine
