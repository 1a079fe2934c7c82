// Any folder of PNG frames must play as a clip, skipping frames that do not
// decode, or be refused; never crash. The input is two frames split at the
// first "\n--\n".

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/ar/RecordedClipSource.h"
#include "tests/fuzz/PngChecksums.h"
#include "tests/fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietLog quiet;
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("markerplay-fuzz-frames-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto split = std::min(text.find("\n--\n"), text.size());
    const std::string_view frames[] = {text.substr(0, split), text.substr(std::min(split + 4, text.size()))};
    for (int i = 0; i < 2; ++i) {
        std::string frame(frames[i]);
        fuzz::MendPngChecksums(frame);
        std::ofstream(folder / ("frame" + std::to_string(i) + ".png"), std::ios::binary)
            .write(frame.data(), static_cast<std::streamsize>(frame.size()));
    }
    engine::RecordedClipSource clip(folder);
    if (!clip.Open()) return 0;
    for (int i = 0; i < 3; ++i) {
        auto frame = clip.Grab();
        if (frame && frame->luma.pixels.size() !=
                         static_cast<std::size_t>(frame->luma.width) * static_cast<std::size_t>(frame->luma.height))
            __builtin_trap();
    }
    clip.Close();
    return 0;
}
