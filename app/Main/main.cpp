// The Markerplay client: boots the start scene from the content folder and runs
// the frame loop.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Main/AppComponents.h"
#include "app/SceneLoading/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace {

struct Options {
    bool headless = true;
    long frames = -1;
    std::string content = "content";
    std::string scene = "Start";
};

constexpr std::string_view Usage =
    "Usage: markerplay [options]\n"
    "  --headless        run without a window\n"
    "  --frames N        stop after N frames (default: when start-up has settled)\n"
    "  --content DIR     the content folder (default: ./content)\n"
    "  --scene NAME      the scene to start with (default: Start)\n"
    "  --help            this text\n";

bool Parse(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            char* end = nullptr;
            options.frames = std::strtol(text.c_str(), &end, 10);
            if (end == text.c_str() || *end != '\0' || options.frames < 0) {
                error = "--frames needs a whole number of zero or more";
                return false;
            }
        } else if (arg == "--content") {
            if (!value(options.content)) return false;
        } else if (arg == "--scene") {
            if (!value(options.scene)) return false;
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    return true;
}

// Start-up has settled once the loader's services are all active and have had
// a frame to start.
bool Settled(const engine::World& world) {
    const auto* loader = world.FindComponent<app::SceneLoader>();
    if (loader == nullptr) return true;
    for (const auto* service : loader->Services()) {
        if (service != nullptr && !service->ActiveSelf()) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::fputs(Usage.data(), stdout);
            return 0;
        }
    }
    Options options;
    std::string error;
    if (!Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "markerplay: %s\n%s", error.c_str(), Usage.data());
        return 2;
    }

    engine::RealClock clock;
    engine::World world(clock);
    engine::ComponentRegistry registry;
    app::RegisterAppComponents(registry);
    engine::SceneManager scenes(world, registry, options.content);
    world.SetSceneLoading(scenes);

    auto start = scenes.LoadSceneAsync(options.scene);
    if (!start->succeeded) return 1;

    bool reported = false;
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        world.Step();
        if (!reported && Settled(world)) {
            reported = true;
            if (const auto* loader = world.FindComponent<app::SceneLoader>()) {
                for (const auto* service : loader->Services()) {
                    if (service != nullptr) engine::Log::Plain("Service activated: " + service->Path());
                }
            }
            if (options.frames < 0) {
                world.Step();
                break;
            }
        }
    }
    return 0;
}
