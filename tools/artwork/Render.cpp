/*
 * Draws every picture of a catalogue with Cairo and saves it as a PNG, along with a small metadata
 * file when the picture has a border. WriteCatalogue drives the work: Render turns one picture
 * into a texture, SavePng stores it, and MetadataPath and MetadataText supply the border file's
 * place and content. The first failure ends the run, and files written before it stay on disk.
 */
#include "tools/artwork/Render.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/image/Png.h"
#include "engine/image/SpriteMetadata.h"

namespace tools::artwork {

namespace fs = std::filesystem;

// The file path identifies a picture. The check must come before the move below, which may empty
// picture.file.
void Catalogue::Add(Picture picture) {
    assert(std::none_of(pictures.begin(), pictures.end(),
                        [&](const Picture& existing) { return existing.file == picture.file; }) &&
           "Two pictures write the same file: rename one of them");
    pictures.push_back(std::move(picture));
}

engine::Texture Render(const Picture& picture) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    picture.draw(cr);
    cairo_destroy(cr);
    // Finishes pending drawing, so the pixels read directly below are complete.
    cairo_surface_flush(surface);

    // Cairo keeps native-endian premultiplied ARGB words; PNG wants straight RGBA.
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows may be padded, so a row starts at y * stride, not y * width * 4. The pointer belongs to
    // the surface, which must outlive the copy.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t word = 0;
            // Reading a whole native word makes the shifts below right on either byte order.
            std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, sizeof word);
            const std::uint32_t a = word >> 24;
            // Undoes the premultiplication, rounding to nearest: a = 128 and c = 64 give (16320 +
            // 64) / 128 = 128. Zero alpha gives 0 instead of a division by zero.
            const auto straight = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
            };
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4];
            out[0] = straight((word >> 16) & 0xFF);
            out[1] = straight((word >> 8) & 0xFF);
            out[2] = straight(word & 0xFF);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return *engine::Texture::FromBytes(picture.width, picture.height, std::move(rgba));
}

fs::path MetadataPath(const fs::path& png) { return engine::SpriteMetadataPath(png); }

// A border of 32 left, 32 top, 32 right and 40 bottom gives { "border": [32, 32, 32, 40] }.
std::string MetadataText(const Border& border) {
    return "{ \"border\": [" + std::to_string(border.left) + ", " + std::to_string(border.top) + ", " +
           std::to_string(border.right) + ", " + std::to_string(border.bottom) + "] }\n";
}

common::Result<void> WriteCatalogue(const Catalogue& catalogue, const fs::path& folder) {
    for (const Picture& picture : catalogue.Pictures()) {
        const fs::path png = folder / picture.file;
        std::error_code error;
        fs::create_directories(png.parent_path(), error);
        if (error) return common::Error(error.message()).InFile(png.parent_path().string());
        if (!engine::SavePng(Render(picture), png)) return common::Error("could not be written").InFile(png.string());
        const fs::path metadata = MetadataPath(png);
        if (picture.border) {
            std::ofstream out(metadata, std::ios::binary | std::ios::trunc);
            out << MetadataText(*picture.border);
            if (!out) return common::Error("could not be written").InFile(metadata.string());
        } else {
            // Clears a border file left from an earlier run. Finding none is no error.
            fs::remove(metadata, error);
        }
    }
    return common::Success();
}

}  // namespace tools::artwork
