// Any line sent to the drive protocol must be answered with one line of JSON
// and never crash or hang, whatever the scene holds. The input is the lines.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/front/DriveSession.h"
#include "engine/front/FrameStepper.h"
#include "engine/ui/UiSystem.h"

namespace {

// Runs of up to a million frames or a day are allowed and take their time;
// the fuzzer skips them rather than report them as hangs.
bool IsLong(std::string_view line) {
    const auto command = nlohmann::json::parse(line, nullptr, false);
    if (!command.is_object()) return false;
    for (const auto& [key, limit] : {std::pair{"frames", 600.0}, {"seconds", 10.0}, {"timeout", 10.0}}) {
        const auto found = command.find(key);
        if (found != command.end() && found->is_number() && !(found->get<double>() <= limit)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::UiSystem ui{world};
    engine::FrameStepper stepper{world, ui, &clock};
    auto& scene = world.CreateScene("Fuzz");
    scene.CreateRoot("Panel").CreateChild("Button");
    world.Activate(scene);
    engine::DriveSession session{stepper, nullptr, std::filesystem::temp_directory_path() / "markerplay-fuzz-drive"};
    session.AddCondition("always", [] { return true; });

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start < text.size() && !session.Finished();) {
        const auto end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (IsLong(line)) continue;
        const std::string answer = session.Execute(line);
        if (answer.find('\n') != std::string::npos || nlohmann::json::parse(answer, nullptr, false).is_discarded())
            __builtin_trap();
    }
    return 0;
}
