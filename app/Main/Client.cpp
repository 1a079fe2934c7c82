/*
 * Builds the engine services in the constructor, puts them into the world's service locator and
 * fills the component registry, all before Run loads the start scene. Run then takes one of three
 * paths: a non-empty drive option hands the world to a DriveRunner, with or without a window;
 * failing that, an open window runs its own loop; failing that, RunHeadless steps the world
 * itself.
 */
#include "app/Main/Client.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/Main/AppComponents.h"
#include "app/Main/ClientDriveReadings.h"
#include "app/Main/DeviceDriveCommands.h"
#include "app/NetworkSystem/NetworkConnection.h"
#include "app/NetworkSystem/NetworkSettings.h"
#include "app/SceneLoading/SceneLoader.h"
#include "app/SessionSystem/SessionController.h"
#include "engine/ar/CameraSelection.h"
#include "engine/core/Log.h"
#include "engine/front/DriveRunner.h"
#include "engine/front/OffscreenView.h"
#include "engine/front/SdlWindow.h"

namespace app {
namespace {

// A camera setting that does not parse gives an empty target here instead of stopping start-up.
std::string CameraTarget(const engine::ARSettings& settings) {
    const auto parsed = engine::ParseCameraSelection(settings.camera);
    return parsed ? engine::CameraOpenTarget(parsed.Value()) : std::string();
}

// Without a camera the application still runs, with tracking off.
engine::MarkerTracking TrackingOrOff(const engine::ARSettings& settings) {
    // A failure costs only the tracking: the warning is logged and the result carries no engine,
    // which the constructor and the device's camera callback test for before using it.
    auto created = engine::CreateMarkerTracking(settings);
    if (created) return std::move(created).Value();
    engine::Log::Warning("Marker tracking is off: " + created.Failure().Text());
    return {};
}

// Start-up has settled once the loader's services are all active.
bool Settled(const engine::World& world) {
    const auto* loader = world.FindComponent<SceneLoader>();
    // A scene without a loader has nothing to wait for and counts as settled, so a headless run
    // with no frame limit ends there after its first frames.
    if (loader == nullptr) return true;
    for (const auto& service : loader->Services()) {
        if (service && !service->ActiveSelf()) return false;
    }
    return true;
}

}  // namespace

// Members are initialised in the order the header declares them, not the order written here. The
// clock choice for the world calls UsesVirtualClock, which reads options and windowed, and the
// device's callback uses tracking and cameraCheck, so these must stay declared ahead of their
// users.
Client::Client(const engine::Settings& settings, const engine::UserFolders& userFolders)
    : options(engine::FrontOptions::From(settings)),
      // A driven run opens a window only when asked: scripts usually want none.
      windowed(!options.headless &&
               (options.window || (options.drive.empty() && engine::SdlWindow::DisplayAvailable()))),
      arSettings(engine::ReadARSettings(settings)),
      tracking(TrackingOrOff(arSettings)),
      cameraCheck(CameraTarget(arSettings)),
      world(UsesVirtualClock() ? static_cast<engine::IClock&>(virtualClock) : realClock),
      storage(settings, userFolders),
      device(settings, [this] { return tracking.engine != nullptr && cameraCheck(); }),
      font(engine::TtfFont::OpenSystemFont()),
      scenes(world, registry, options.content),
      serverAddress(ServerAddressOverrideFrom(settings)) {
    storage.Install(world.Services());
    device.Install(world.Services());
    world.Services().Set<engine::IHttpClient>(http);
    world.AddSystem(engine::FramePhase::Progress, httpPolling);
    if (serverAddress) world.Services().Set<ServerAddressOverride>(*serverAddress);
    if (tracking.engine) engine::InstallMarkerTracking(world, *tracking.engine);
    if (font) ui.SetFont(*font);
    // The scene manager was given the registry while it was still empty; it has to be filled
    // before the first scene load.
    RegisterAppComponents(registry);
    world.SetSceneLoading(scenes);
}

// With the virtual clock option on, a headless run and a driven window both get virtual time; only
// an undriven window falls back to the real clock.
bool Client::UsesVirtualClock() const {
    // A window that nothing drives runs on the real clock: nothing else would move time.
    return options.virtualClock && (!windowed || !options.drive.empty());
}

int Client::Run() {
    // Success is read as soon as the call returns, with no frame stepped in between.
    if (!scenes.LoadSceneAsync(options.scene)->succeeded) return 1;
    std::unique_ptr<engine::SdlWindow> window;
    if (windowed) {
        // Only a window insists on a font. A driven run without a window goes on without one, but
        // then has no view to draw into.
        if (!font) return 1;
        window = engine::SdlWindow::Open("Markerplay", engine::DriveRunner::ScreenshotWidth,
                                         engine::DriveRunner::ScreenshotHeight, *font);
        if (!window) return 1;
        engine::Log::Plain("Window open, drawing with " + window->RendererName());
    }
    if (!options.drive.empty()) return RunDriven(window.get());
    if (!window) return RunHeadless();
    ui.Input().SetMouseAsTouch(options.mouseAsTouch);
    window->Run(world, ui, options.frames);
    return 0;
}

int Client::RunDriven(engine::SdlWindow* window) {
    // Driven taps say themselves whether they are touches, so the mouse stays a mouse.
    std::unique_ptr<engine::OffscreenView> offscreen;
    // The window serves as the view when there is one, else an offscreen view if a font was found,
    // else the runner gets null. The offscreen pointer is declared outside the branch so that the
    // view lives as long as the runner.
    engine::IDriveView* view = window;
    if (view == nullptr && font) {
        offscreen = engine::OffscreenView::Create(engine::DriveRunner::ScreenshotWidth,
                                                  engine::DriveRunner::ScreenshotHeight, *font);
        view = offscreen.get();
    }
    // A null clock tells the runner that the world runs on real time, which it cannot move.
    engine::DriveRunner runner(world, ui, UsesVirtualClock() ? &virtualClock : nullptr, view, options.screenshots);
    runner.Session().DescribeComponentsWith(registry, scenes);
    AddClientConditions(runner.Session(), world);
    AddCameraReading(runner.Session(), tracking.engine.get());
    AddDeviceDriveCommands(runner.Session(), device, tracking.synthetic, tracking.engine.get());
    if (options.drive == "-") {
        runner.Drive(std::cin, std::cout);
        return 0;
    }
    std::ifstream commands(options.drive);
    if (!commands) {
        std::fprintf(stderr, "markerplay: cannot read %s\n", options.drive.c_str());
        // Exit code 2 sets an unreadable command file apart from the 1 that Run returns when the
        // scene, font or window fails.
        return 2;
    }
    runner.Drive(commands, std::cout);
    return 0;
}

int Client::RunHeadless() {
    if (!options.headless) {
        engine::Log::Plain(
            "No display: running headless. To drive it and save a screenshot:\n"
            "  echo '{\"cmd\":\"screenshot\",\"file\":\"shot.png\"}' | ./run --drive - --scene " +
            options.scene + "\n(see docs/drive.md)");
    }
    bool reported = false;
    // A limit of 3 steps exactly three frames, settled or not; a negative limit steps until
    // start-up has settled, reports the services, steps once more and ends.
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        world.Step();
        if (reported || !Settled(world)) continue;
        reported = true;
        if (const auto* loader = world.FindComponent<SceneLoader>()) {
            for (const auto& service : loader->Services()) {
                if (service) engine::Log::Plain("Service activated: " + service->Path());
            }
        }
        if (options.frames < 0) {
            world.Step();  // the services start
            break;
        }
    }
    return 0;
}

}  // namespace app
