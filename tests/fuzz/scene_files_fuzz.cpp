// Any scene file must build into a scene or be refused with a message naming
// the place, never crash, over every component type the application knows.

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/Main/AppComponents.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        app::RegisterAppComponents(r);
        return r;
    }();
    const auto file = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr,
                                            false);
    if (file.is_discarded()) return 0;
    engine::VirtualClock clock;
    engine::World world(clock, 1);
    engine::SceneManager scenes(world, registry, MARKERPLAY_SOURCE_DIR "/content");
    const auto built = scenes.Build("Fuzz", "fuzz.json", file);
    if (!built.Ok() && built.Failure().Text().empty()) __builtin_trap();
    return 0;
}
