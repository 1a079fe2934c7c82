// Any settings file must give settings or an error line, never a crash.

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/settings/Settings.h"

// Each input is written to a temporary file and loaded against a small table holding a text, an
// integer, a real and a switch setting; only an error with empty text traps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::SettingsTable table = [] {
        engine::SettingsTable t;
        t.AddText("network.server", "server", "URL", "server", "http://127.0.0.1:8080");
        t.AddInteger("front.frames", "frames", "N", "frames", 0, 0, 1000);
        t.AddReal("ar.grace", "grace", "S", "grace", 0.5, 0, 10);
        t.AddSwitch("front.headless", "headless", "headless");
        return t;
    }();
    // The process id keeps fuzzers running in parallel from overwriting each other's input.
    static const std::string path = "/tmp/markerplay-fuzz-settings-" + std::to_string(::getpid()) + ".toml";
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // Load runs; truncation drops the tail of a longer earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    const std::vector<std::string> args{"--settings", path};
    const engine::SettingsLoad load = engine::Settings::Load(table, args, {});
    // A refusal always says what it refused.
    if (const auto* error = std::get_if<engine::Error>(&load); error != nullptr && error->Text().empty())
        __builtin_trap();
    return 0;
}
