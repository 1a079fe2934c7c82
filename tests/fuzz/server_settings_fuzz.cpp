// Any settings file must apply or be refused with a SettingsError naming the
// reason, never crash.

#include <cstdint>
#include <string_view>

#include "server/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    server::Settings settings;
    try {
        server::LoadSettingsText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.toml", settings);
    } catch (const server::SettingsError& e) {
        if (std::string_view(e.what()).empty()) __builtin_trap();
    }
    return 0;
}
