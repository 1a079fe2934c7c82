// The Markerplay client: boots the start scene from the content folder and runs
// the frame loop.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Main/AppComponents.h"
#include "app/Main/ClientSettings.h"
#include "app/NetworkSystem/NetworkSettings.h"
#include "app/SceneLoading/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/DesktopDevice.h"
#include "engine/front/FrontSettings.h"
#include "engine/front/HeadlessRunner.h"
#include "engine/front/SdlWindow.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/HttpPolling.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/UserFolders.h"
#include "engine/storage/DesktopStorage.h"
#include "engine/ui/UiSystem.h"

namespace {

// Start-up has settled once the loader's services are all active and have had
// a frame to start.
bool Settled(const engine::World& world) {
    const auto* loader = world.FindComponent<app::SceneLoader>();
    // A scene without a loader has nothing to wait for and counts as settled after its first
    // frame. Returning false here would keep an unlimited headless run going forever.
    if (loader == nullptr) return true;
    for (const auto* service : loader->Services()) {
        // One inactive service holds back the whole answer, while empty slots in the list are
        // skipped and cannot block it.
        if (service != nullptr && !service->ActiveSelf()) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::SettingsTable table;
    app::RegisterClientSettings(table);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto userFolders = engine::UserFolders::FromEnvironment();
    auto load = engine::Settings::Load(table, args, userFolders.DefaultSettingsFile());
    // Help is tested before the settings, so asking for it prints the table and exits with 0
    // whether or not settings were produced.
    if (load.helpRequested) {
        std::fputs(table.HelpText("markerplay").c_str(), stdout);
        return 0;
    }
    if (!load.settings) {
        std::fprintf(stderr, "markerplay: %s\n(markerplay --help lists the settings)\n", load.error.c_str());
        return 2;
    }
    const engine::Settings& settings = *load.settings;
    const auto options = engine::FrontOptions::From(settings);

    // The headless option beats the window option. Asking for a window skips the display probe, so
    // opening it is attempted even where no display was detected.
    const bool windowed = !options.headless && (options.window || engine::SdlWindow::DisplayAvailable());
    engine::RealClock realClock;
    engine::VirtualClock virtualClock;
    const bool useVirtualClock = !windowed && options.virtualClock;
    // The two clocks are different types, so one arm is cast to give the conditional a common
    // type. The world keeps to this one clock for the whole run, and a windowed run is always on
    // real time.
    engine::IClock& clock = useVirtualClock ? static_cast<engine::IClock&>(virtualClock) : realClock;
    engine::World world(clock);
    engine::DesktopStorage storage(settings, userFolders);
    storage.Install(world.Services());
    engine::DesktopDevice device(settings, [] { return false; });
    device.Install(world.Services());
    engine::CurlHttpClient http;
    engine::HttpPolling httpPolling(http);
    world.Services().Set<engine::IHttpClient>(http);
    world.AddSystem(engine::FramePhase::Progress, httpPolling);
    auto serverOverride = app::ServerAddressOverrideFrom(settings);
    // The override is registered only when the settings supply one, and before the start scene
    // loads, so that code in the scene can find it.
    if (serverOverride) world.Services().Set<app::ServerAddressOverride>(*serverOverride);
    engine::UiSystem ui(world);
    auto font = engine::TtfFont::OpenSystemFont();
    if (font) ui.SetFont(*font);
    engine::ComponentRegistry registry;
    app::RegisterAppComponents(registry);
    engine::SceneManager scenes(world, registry, options.content);
    world.SetSceneLoading(scenes);

    auto start = scenes.LoadSceneAsync(options.scene);
    // No frame has run yet when the outcome is read, so the start scene must have loaded within
    // the call itself. Failure here exits with 1, whereas bad settings or an unreadable drive file
    // exit with 2.
    if (!start->succeeded) return 1;

    if (windowed) {
        // The font is optional for headless runs but required for a window.
        if (!font) return 1;
        auto window = engine::SdlWindow::Open("Markerplay", 540, 960, *font);
        if (!window) return 1;
        engine::Log::Plain("Window open, drawing with " + window->RendererName());
        window->Run(world, ui, options.frames);
        return 0;
    }
    if (!options.drive.empty()) {
        // The runner gets the virtual clock only if the world runs on it, otherwise null. The font
        // may be null as well.
        engine::HeadlessRunner runner(world, ui, useVirtualClock ? &virtualClock : nullptr, font.get(),
                                      options.screenshots);
        // A lone dash reads commands from standard input, and other values are taken as a file
        // path. Replies go to standard output either way.
        if (options.drive == "-") {
            runner.Drive(std::cin, std::cout);
            return 0;
        }
        std::ifstream commands(options.drive);
        if (!commands) {
            std::fprintf(stderr, "markerplay: cannot read %s\n", options.drive.c_str());
            return 2;
        }
        runner.Drive(commands, std::cout);
        return 0;
    }
    if (!options.headless) {
        engine::Log::Plain(
            "No display: running headless. To drive it and save a screenshot:\n"
            "  echo '{\"cmd\":\"screenshot\",\"file\":\"shot.png\"}' | ./run --drive - --scene " +
            options.scene + "\n(see docs/drive.md)");
    }

    bool reported = false;
    // A negative frame count means no fixed limit, 0 runs no frame, and 3 runs frames 0, 1 and 2.
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        world.Step();
        if (!reported && Settled(world)) {
            reported = true;
            if (const auto* loader = world.FindComponent<app::SceneLoader>()) {
                for (const auto* service : loader->Services()) {
                    if (service != nullptr) engine::Log::Plain("Service activated: " + service->Path());
                }
            }
            // Without a limit, the run ends one frame after settling, which gives the services
            // just activated a step to start in. With a limit of 100, settling at frame 5 only
            // prints the list and the loop still runs to 100.
            if (options.frames < 0) {
                world.Step();
                break;
            }
        }
    }
    return 0;
}
