#include "engine/image/Png.h"

#include <libdeflate.h>
#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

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

std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
}

// Walks every chunk up to and including IEND and checks each one's CRC here,
// once, instead of leaving it to libspng: its checksum routine (and the
// deflate stream's Adler-32, which these CRCs already cover byte for byte)
// cost more than the rest of decoding a cached icon. The walk also proves the
// end chunk is complete, which libspng, stopping at IEND's type, does not.
// Bytes after IEND are tolerated, as other decoders do.
Result<void> CheckChunks(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::uint8_t endType[] = {'I', 'E', 'N', 'D'};
    if (bytes.size() < std::size(signature) || !std::equal(std::begin(signature), std::end(signature), bytes.begin())) {
        return Error("not a PNG file");
    }
    // Length, type and CRC around each chunk's data.
    constexpr std::size_t framing = 12;
    for (std::size_t at = std::size(signature);;) {
        if (bytes.size() - at < framing) return Error("the file ends inside a chunk");
        const std::uint32_t length = ReadBigEndian32(bytes, at);
        if (length > 0x7FFFFFFFu) return Error("a chunk is longer than PNG allows");
        if (bytes.size() - at - framing < length) return Error("the file ends inside a chunk");
        const std::span<const std::uint8_t> typeAndData = bytes.subspan(at + 4, 4 + std::size_t{length});
        if (libdeflate_crc32(0, typeAndData.data(), typeAndData.size()) != ReadBigEndian32(bytes, at + 8 + length)) {
            return Error("a chunk's checksum does not match its bytes");
        }
        if (std::equal(std::begin(endType), std::end(endType), typeAndData.begin())) return Success();
        at += framing + length;
    }
}

// A run of bytes inside the file.
struct ByteRun {
    std::size_t at = 0;
    std::size_t length = 0;
};

bool ChunkTypeIs(std::span<const std::uint8_t> bytes, std::size_t chunkAt, std::string_view type) {
    return std::equal(type.begin(), type.end(), bytes.begin() + static_cast<std::ptrdiff_t>(chunkAt + 4));
}

// The zlib stream that the IDAT payloads make together, read in place.
class IdatStream {
public:
    IdatStream(std::span<const std::uint8_t> bytes, std::vector<ByteRun> payloads)
        : bytes(bytes), payloads(std::move(payloads)) {
        for (const ByteRun& payload : this->payloads) left += payload.length;
    }

    std::size_t Left() const { return left; }

    std::optional<std::uint8_t> Next() {
        if (left == 0) return std::nullopt;
        return bytes[Run(1).at];
    }

    // The next bytes, at most `most` and all within one chunk; needs Left() > 0.
    ByteRun Run(std::size_t most) {
        while (offset == payloads[index].length) {
            ++index;
            offset = 0;
        }
        const ByteRun run{payloads[index].at + offset, std::min(most, payloads[index].length - offset)};
        offset += run.length;
        left -= run.length;
        return run;
    }

private:
    std::span<const std::uint8_t> bytes;
    std::vector<ByteRun> payloads;
    std::size_t index = 0;
    std::size_t offset = 0;
    std::size_t left = 0;
};

// The size a checked file's header gives, when it is within the limits.
std::optional<std::pair<int, int>> HeaderSize(std::span<const std::uint8_t> bytes, const PngLimits& limits) {
    constexpr std::size_t headerAt = 8;
    if (ReadBigEndian32(bytes, headerAt) != 13 || !ChunkTypeIs(bytes, headerAt, "IHDR")) return std::nullopt;
    const std::uint32_t width = ReadBigEndian32(bytes, headerAt + 8);
    const std::uint32_t height = ReadBigEndian32(bytes, headerAt + 12);
    constexpr std::uint32_t largestSide = 0x7FFFFFFFu;
    if (width == 0 || height == 0 || width > std::min(limits.maxWidth, largestSide) ||
        height > std::min(limits.maxHeight, largestSide)) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

// The pixels of a file laid out as PngPacking::FastToRead writes it (8-bit
// RGBA, no interlacing, nothing but IHDR, IDAT and IEND, stored deflate
// blocks, every row unfiltered): the runs of the file that, put together,
// are the texture's bytes. Such a file needs no decoder, only copying.
struct StoredPixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<ByteRun> runs;
    std::size_t size = 0;
};

// Any other file, or one that departs from that layout anywhere (a damaged
// one included), gets none and goes to libspng, which decodes or explains.
// The chunks must already have passed CheckChunks.
std::optional<StoredPixels> FindStoredPixels(std::span<const std::uint8_t> bytes, const PngLimits& limits) {
    constexpr std::size_t headerAt = 8;
    const auto size = HeaderSize(bytes, limits);
    if (!size) return std::nullopt;
    const std::span<const std::uint8_t> header = bytes.subspan(headerAt + 8, 13);
    StoredPixels pixels{static_cast<std::uint32_t>(size->first), static_cast<std::uint32_t>(size->second), {}, 0};
    // 8 bits, RGBA, deflate, the only filter method, not interlaced.
    static constexpr std::uint8_t layout[] = {8, 6, 0, 0, 0};
    if (!std::equal(std::begin(layout), std::end(layout), header.begin() + 8)) return std::nullopt;

    std::vector<ByteRun> payloads;
    std::size_t at = headerAt + 12 + header.size();
    for (; ChunkTypeIs(bytes, at, "IDAT"); at += 12 + payloads.back().length) {
        payloads.push_back({at + 8, ReadBigEndian32(bytes, at)});
    }
    if (payloads.empty() || !ChunkTypeIs(bytes, at, "IEND")) return std::nullopt;

    IdatStream stream(bytes, std::move(payloads));
    const auto method = stream.Next();
    const auto flags = stream.Next();
    if (!method || !flags || (*method & 0x0F) != 8 || (*method >> 4) > 7 || ((*method << 8) | *flags) % 31 != 0 ||
        (*flags & 0x20) != 0) {
        return std::nullopt;
    }
    const std::size_t rowBytes = std::size_t{pixels.width} * 4;
    std::size_t rows = 0;
    // Where the stream stands in the present row, its filter byte being 0.
    std::size_t column = 0;
    for (bool last = false; !last;) {
        const auto block = stream.Next();
        if (!block || ((*block >> 1) & 3) != 0) return std::nullopt;
        last = (*block & 1) != 0;
        std::uint8_t lengths[4];
        for (std::uint8_t& byte : lengths) {
            const auto next = stream.Next();
            if (!next) return std::nullopt;
            byte = *next;
        }
        std::size_t left = std::size_t{lengths[0]} | std::size_t{lengths[1]} << 8;
        if ((left ^ (std::size_t{lengths[2]} | std::size_t{lengths[3]} << 8)) != 0xFFFF || stream.Left() < left) {
            return std::nullopt;
        }
        while (left > 0) {
            if (column == 0) {
                if (rows == pixels.height || *stream.Next() != 0) return std::nullopt;
                column = 1;
                --left;
                continue;
            }
            const ByteRun run = stream.Run(std::min(left, rowBytes + 1 - column));
            pixels.runs.push_back(run);
            pixels.size += run.length;
            left -= run.length;
            column += run.length;
            if (column == rowBytes + 1) {
                column = 0;
                ++rows;
            }
        }
    }
    // Only the Adler-32 may follow, which the chunks' CRCs already cover.
    if (rows != pixels.height || column != 0 || stream.Left() != 4) return std::nullopt;
    return pixels;
}

Result<Texture> ToTexture(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> rgba) {
    auto texture = Texture::FromBytes(static_cast<int>(width), static_cast<int>(height), std::move(rgba));
    if (!texture) return Error("decoded size does not match the header");
    return std::move(*texture);
}

Result<Texture> DecodeWithSpng(std::span<const std::uint8_t> bytes, const PngLimits& limits) {
    Context ctx(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
    if (!ctx) return Error("out of memory");
    if (int rc = spng_set_image_limits(ctx.get(), limits.maxWidth, limits.maxHeight)) return Error(SpngError("limits", rc));
    if (int rc = spng_set_chunk_limits(ctx.get(), limits.maxChunkBytes, limits.maxChunkBytes)) return Error(SpngError("limits", rc));
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) return Error(SpngError("input", rc));
    // CheckChunks has checked every CRC the decoder would reach.
    spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE);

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

    return ToTexture(ihdr.width, ihdr.height, std::move(rgba));
}

}  // namespace

Result<Texture> TryDecodePng(std::span<const std::uint8_t> bytes, const PngLimits& limits) {
    if (auto chunks = CheckChunks(bytes); !chunks) return chunks.Failure();
    std::optional<StoredPixels> stored = FindStoredPixels(bytes, limits);
    if (!stored) return DecodeWithSpng(bytes, limits);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(stored->size);
    for (const ByteRun& run : stored->runs) {
        const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(run.at);
        rgba.insert(rgba.end(), from, from + static_cast<std::ptrdiff_t>(run.length));
    }
    return ToTexture(stored->width, stored->height, std::move(rgba));
}

Result<Texture> TryDecodePngInPlace(std::vector<std::uint8_t> bytes, const PngLimits& limits) {
    if (auto chunks = CheckChunks(bytes); !chunks) return chunks.Failure();
    std::optional<StoredPixels> stored = FindStoredPixels(bytes, limits);
    if (!stored) return DecodeWithSpng(bytes, limits);
    // Every run lies past the pixels moved before it (headers, filter bytes
    // and block lengths come first), so moving them down overwrites only
    // bytes already used.
    std::size_t written = 0;
    for (const ByteRun& run : stored->runs) {
        std::memmove(bytes.data() + written, bytes.data() + run.at, run.length);
        written += run.length;
    }
    bytes.resize(written);
    return ToTexture(stored->width, stored->height, std::move(bytes));
}

namespace {

std::optional<Texture> Logged(Result<Texture> result, std::string_view origin) {
    if (!result) {
        Log::Warning("No picture from " + std::string(origin) + ": " + result.Failure().Message());
        return std::nullopt;
    }
    return std::move(result).Value();
}

}  // namespace

std::optional<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string_view origin, const PngLimits& limits) {
    return Logged(TryDecodePng(bytes, limits), origin);
}

std::optional<Texture> DecodePngInPlace(std::vector<std::uint8_t> bytes, std::string_view origin,
                                        const PngLimits& limits) {
    return Logged(TryDecodePngInPlace(std::move(bytes), limits), origin);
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
    auto read = ReadFile(path);
    if (!read) {
        Log::Warning("No picture from " + path.string() + ": cannot read the file");
        return std::nullopt;
    }
    // The whole file is checked now, so that a damaged one fails where it is
    // loaded; only inflating and unfiltering wait for the first use.
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*read));
    auto size = CheckChunks(*bytes) ? HeaderSize(*bytes, limits) : std::nullopt;
    std::optional<Texture> texture;
    if (size) {
        texture = Texture::OnFirstUse(size->first, size->second, [bytes, limits, origin = path.string()] {
            return DecodePng(*bytes, origin, limits);
        });
    } else {
        // Refused: decoding it now says why.
        texture = DecodePng(*bytes, path.string(), limits);
        if (!texture) return std::nullopt;
    }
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
