// Any icon path must stay inside the icons folder: only a plain `name.png`
// is ever read, and a name the checker allows never climbs or escapes.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "server/rewards/RewardNaming.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dataDir = [] {
        auto dir = std::filesystem::temp_directory_path() / "markerplay-fuzz-icons";
        std::filesystem::create_directories(dir / "icons");
        std::ofstream(dir / "icons" / "gold-cup.png") << "icon";
        std::ofstream(dir / "secret.key") << "secret";
        return dir;
    }();
    const std::string name(reinterpret_cast<const char*>(data), size);
    const bool valid = server::IsValidIconFile(name);
    if (valid && (name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
                  name.find('\0') != std::string::npos || name.find('%') != std::string::npos))
        __builtin_trap();
    const auto bytes = server::ReadIconFile(dataDir, name);
    if (bytes && (!valid || *bytes != "icon")) __builtin_trap();
    return 0;
}
