// Any bytes must give a picture whose size matches its pixels, or no picture
// with a reason, never a crash; decoding in place must agree pixel for pixel.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/image/Png.h"
#include "tests/fuzz/PngChecksums.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    fuzz::MendPngChecksums(bytes);
    const auto result = engine::TryDecodePng(std::span(bytes), {1024, 1024, 1u << 20});
    if (!result && result.Failure().Message().empty()) __builtin_trap();
    const auto inPlace = engine::TryDecodePngInPlace(std::vector<std::uint8_t>(bytes), {1024, 1024, 1u << 20});
    if (bool(result) != bool(inPlace)) __builtin_trap();
    if (result) {
        const auto& texture = result.Value();
        if (texture.Bytes().size() != static_cast<std::size_t>(texture.Width()) * texture.Height() * 4) __builtin_trap();
        const auto& other = inPlace.Value();
        if (other.Width() != texture.Width() || other.Height() != texture.Height() ||
            !std::equal(texture.Bytes().begin(), texture.Bytes().end(), other.Bytes().begin())) {
            __builtin_trap();
        }
    }
    return 0;
}
