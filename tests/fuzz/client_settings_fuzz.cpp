// Any command line over the client's own settings table must give settings,
// help or one error line, never a crash. The input is the arguments, one a
// line; an argument "@" stands for a settings file holding the rest.

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/Main/ClientSettings.h"
#include "engine/settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::SettingsTable table = [] {
        engine::SettingsTable t;
        app::RegisterClientSettings(t);
        return t;
    }();
    static const std::string path = "/tmp/markerplay-fuzz-client-" + std::to_string(::getpid()) + ".toml";
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string_view file;
    if (auto at = text.find("\n@\n"); at != std::string_view::npos) {
        file = text.substr(at + 3);
        text = text.substr(0, at);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(file.data(), static_cast<std::streamsize>(file.size()));
    std::vector<std::string> args;
    for (std::size_t start = 0; start <= text.size();) {
        auto end = std::min(text.find('\n', start), text.size());
        if (end > start) args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const engine::SettingsLoad load = engine::Settings::Load(table, args, path);
    // A refusal always says what it refused.
    if (const auto* error = std::get_if<engine::Error>(&load); error != nullptr && error->Text().empty())
        __builtin_trap();
    return 0;
}
