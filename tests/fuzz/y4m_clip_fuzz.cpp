// Any file named as a .y4m clip must open with frames of the header's size or
// be refused, and every frame read must hold exactly its pixels.

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/ar/Y4mReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/markerplay-fuzz-" + std::to_string(::getpid()) + ".y4m";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Y4mReader reader;
    if (!reader.Open(path)) return 0;
    if (!(reader.FrameRate() >= 1 && reader.FrameRate() <= 240)) __builtin_trap();
    for (int frame = 0; frame < 4; ++frame) {
        auto read = reader.ReadFrame();
        if (!read) break;
        const auto& luma = read->luma;
        if (luma.Empty() ||
            luma.pixels.size() != static_cast<std::size_t>(luma.width) * static_cast<std::size_t>(luma.height))
            __builtin_trap();
    }
    reader.Rewind();
    reader.ReadFrame();
    return 0;
}
