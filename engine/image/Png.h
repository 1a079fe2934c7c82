#pragma once
// PNG pictures from and to bytes or files.
//
//   DecodePng(bytes, origin)  → a texture, or none with the reason logged
//   DecodePngInPlace(bytes, origin) → the same from bytes it takes over, the
//                             pixels kept in that buffer when the file is
//                             laid out as PngPacking::FastToRead writes it
//   LoadPng(path)             → the same from a file
//   LoadSpriteFromPng(path)   → a whole-texture sprite named after the file,
//                             its pixels decoded on their first use
//   EncodePng(texture, packing) → PNG bytes (RGBA, 8 bits)
//   SavePng(texture, path)    → whether the file was written whole
//
// Decoding treats every file as hostile: it refuses pictures larger than
// PngLimits and checks the whole file, trailing chunks included, so a
// truncated or corrupted file yields no picture instead of wrong pixels.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"

namespace engine {

struct PngLimits {
    std::uint32_t maxWidth = 8192;
    std::uint32_t maxHeight = 8192;
    // Caps a single chunk and the sum of cached ancillary chunks (text, ICC ...).
    std::size_t maxChunkBytes = 16u << 20;
};

// Decodes without logging; the caller decides what a failure means.
Result<Texture> TryDecodePng(std::span<const std::uint8_t> bytes, const PngLimits& limits = {});
// Takes the file's bytes: a file stored unfiltered and uncompressed becomes
// its texture by moving the rows down within that buffer, with no second one.
Result<Texture> TryDecodePngInPlace(std::vector<std::uint8_t> bytes, const PngLimits& limits = {});
// Decodes and logs a warning naming `origin` when there is no picture.
std::optional<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string_view origin,
                                 const PngLimits& limits = {});
std::optional<Texture> DecodePngInPlace(std::vector<std::uint8_t> bytes, std::string_view origin,
                                        const PngLimits& limits = {});
std::optional<Texture> LoadPng(const std::filesystem::path& path, const PngLimits& limits = {});
std::optional<Sprite> LoadSpriteFromPng(const std::filesystem::path& path, const PngLimits& limits = {});

// How the pixels are packed: as small as the encoder can make them, or
// unfiltered and uncompressed, which reads back several times faster at
// about the raw size (pictures stored once and read often, such as icons).
enum class PngPacking { Small, FastToRead };

// Empty only when the texture is empty or the encoder fails (logged).
std::vector<std::uint8_t> EncodePng(const Texture& texture, PngPacking packing = PngPacking::Small);
bool SavePng(const Texture& texture, const std::filesystem::path& path);

}  // namespace engine
