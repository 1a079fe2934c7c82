#include "engine/image/Png.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

struct BufferDeleter {
    void operator()(void* p) const { std::free(p); }
};

std::string SpngError(std::string_view step, int code) {
    return std::string(step) + ": " + spng_strerror(code);
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// libspng stops reading once it sees the IEND type, so a file cut inside
// IEND's checksum would pass; the complete chunk (its CRC is fixed) must be
// present. Bytes after it are tolerated, as other decoders do.
bool HasCompleteEnd(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // Looked for from the back, where it is, rather than through every pixel byte.
    return std::find_end(bytes.begin(), bytes.end(), std::begin(end), std::end(end)) != bytes.end();
}

}  // namespace

Result<Texture> TryDecodePng(std::span<const std::uint8_t> bytes, const PngLimits& limits) {
    Context ctx(spng_ctx_new(0));
    if (!ctx) return Error("out of memory");
    if (int rc = spng_set_image_limits(ctx.get(), limits.maxWidth, limits.maxHeight)) return Error(SpngError("limits", rc));
    if (int rc = spng_set_chunk_limits(ctx.get(), limits.maxChunkBytes, limits.maxChunkBytes)) return Error(SpngError("limits", rc));
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) return Error(SpngError("input", rc));
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // A fuzzer cannot forge checksums, so it would never get past them to the
    // decoder; only fuzz builds read pictures with wrong CRCs.
    spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE);
#endif

    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) return Error(SpngError("header", rc));
    std::size_t size = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) return Error(SpngError("size", rc));

    std::vector<std::uint8_t> rgba(size);
    if (int rc = spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        return Error(SpngError("pixels", rc));
    }
    // The image decoder stops at the last row; only reading the chunks after
    // it proves the data stream ended cleanly and the file is complete (IEND).
    if (int rc = spng_decode_chunks(ctx.get())) return Error(SpngError("trailing chunks", rc));
    if (!HasCompleteEnd(bytes)) return Error("the file ends inside its end chunk");

    auto texture = Texture::FromBytes(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height), std::move(rgba));
    if (!texture) return Error("decoded size does not match the header");
    return std::move(*texture);
}

std::optional<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string_view origin, const PngLimits& limits) {
    auto result = TryDecodePng(bytes, limits);
    if (!result) {
        Log::Warning("No picture from " + std::string(origin) + ": " + result.Failure().Message());
        return std::nullopt;
    }
    return std::move(result).Value();
}

std::optional<Texture> LoadPng(const std::filesystem::path& path, const PngLimits& limits) {
    auto bytes = ReadFile(path);
    if (!bytes) {
        Log::Warning("No picture from " + path.string() + ": cannot read the file");
        return std::nullopt;
    }
    return DecodePng(*bytes, path.string(), limits);
}

std::optional<Sprite> LoadSpriteFromPng(const std::filesystem::path& path, const PngLimits& limits) {
    auto texture = LoadPng(path, limits);
    if (!texture) return std::nullopt;
    return Sprite::Whole(std::make_shared<const Texture>(std::move(*texture)), path.stem().string());
}

std::vector<std::uint8_t> EncodePng(const Texture& texture, PngPacking packing) {
    if (texture.Empty()) return {};
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return {};
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    if (packing == PngPacking::FastToRead) {
        // Undoing the row filters and inflating dominate decoding; without
        // either, reading is little more than checking the checksums.
        spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE);
        spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 0);
    }
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(texture.Width());
    ihdr.height = static_cast<std::uint32_t>(texture.Height());
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int rc = spng_set_ihdr(ctx.get(), &ihdr);
    if (rc == 0) {
        auto pixels = texture.Bytes();
        // libspng takes a non-const pointer but only reads the pixels.
        rc = spng_encode_image(ctx.get(), const_cast<std::uint8_t*>(pixels.data()), pixels.size(), SPNG_FMT_PNG,
                               SPNG_ENCODE_FINALIZE);
    }
    if (rc != 0) {
        Log::Error("PNG encoding failed: " + std::string(spng_strerror(rc)));
        return {};
    }
    std::size_t length = 0;
    int error = 0;
    std::unique_ptr<void, BufferDeleter> buffer(spng_get_png_buffer(ctx.get(), &length, &error));
    if (!buffer || error != 0) {
        Log::Error("PNG encoding failed: " + std::string(spng_strerror(error)));
        return {};
    }
    const auto* begin = static_cast<const std::uint8_t*>(buffer.get());
    return {begin, begin + length};
}

bool SavePng(const Texture& texture, const std::filesystem::path& path) {
    const auto bytes = EncodePng(texture);
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        Log::Error("Cannot write the picture " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
