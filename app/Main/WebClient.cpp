/*
 * Wires the browser client together and then runs it. The constructor installs services and frame
 * systems into one shared world and registers the component types; Run loads the start scene,
 * opens the window and builds a drive session over that same world and ui before entering the
 * browser loop. PageStateReporter is one of the installed systems: in the Draw phase it looks up
 * the panels and session in the world and tells the page what changed.
 */
#include "app/Main/WebClient.h"

#include "app/Main/AppComponents.h"
#include "app/Main/ClientDriveReadings.h"
#include "app/SessionSystem/SessionController.h"
#include "app/UI/Panels/PanelsController.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/core/Log.h"
#include "engine/front/DriveRunner.h"
#include "engine/front/DriveSession.h"
#include "engine/front/FrameStepper.h"
#include "engine/front/SdlWindow.h"
#include "engine/web/BrowserFrameFeed.h"
#include "engine/web/BrowserLoop.h"
#include "engine/web/PageDrive.h"
#include "engine/web/PageOrigin.h"
#include "engine/web/PageState.h"
#include "engine/web/WorkerMarkerDetector.h"

namespace app {

// Both remembered values start as empty strings. The first frame therefore publishes signedIn,
// since "yes" and "no" both differ from "", while panel stays unpublished until there is a current
// panel.
void PageStateReporter::OnFrame(engine::World& world) {
    const auto* panels = world.FindComponent<PanelsController>();
    const UIPanel* current = panels != nullptr ? panels->CurrentPanel() : nullptr;
    const std::string nowPanel = current != nullptr ? std::string(common::NameOf(current->Type())) : "";
    if (nowPanel != panel) engine::PublishPageState("panel", panel = nowPanel);
    const auto* session = world.FindComponent<SessionController>();
    const std::string nowSignedIn =
        session != nullptr && !session->CurrentSessionToken().AccessToken().empty() ? "yes" : "no";
    if (nowSignedIn != signedIn) engine::PublishPageState("signedIn", signedIn = nowSignedIn);
}

// The initializers lean on the declaration order in the header: virtualTime and both clocks come
// before world, which takes one of the clocks. The cast gives both branches of the conditional the
// common type IClock.
WebClient::WebClient()
    : serverAddress{engine::PageOrigin()},
      tracking(std::make_unique<engine::BrowserFrameFeed>(), std::make_unique<engine::WorkerMarkerDetector>(),
               engine::TrackingSettings{}),
      virtualTime(engine::PageAsksForVirtualClock()),
      world(virtualTime ? static_cast<engine::IClock&>(virtualClock) : realClock),
      http(serverAddress.address),
      font(engine::TtfFont::Open(FontFile)),
      scenes(world, registry, ContentFolder) {
    storage.Install(world);
    device.Install(world.Services());
    world.Services().Set<engine::IHttpClient>(http);
    world.AddSystem(engine::FramePhase::Progress, httpPolling);
    world.AddSystem(engine::FramePhase::Draw, pageState);
    // The page came from the game server: its requests go back to it.
    world.Services().Set<ServerAddressOverride>(serverAddress);
    engine::InstallMarkerTracking(world, tracking);
    if (font) ui.SetFont(*font);
    RegisterAppComponents(registry);
    world.SetSceneLoading(scenes);
}

int WebClient::Run() {
    // The constructor has no return value, so a font that failed to open is only turned into exit
    // code 1 here.
    if (!font) return 1;
    if (!scenes.LoadSceneAsync("Start")->succeeded) return 1;
    auto window = engine::SdlWindow::Open("Markerplay", engine::DriveRunner::ScreenshotWidth,
                                          engine::DriveRunner::ScreenshotHeight, *font);
    if (!window) return 1;
    engine::Log::Plain("Canvas ready, drawing with " + window->RendererName());
    // The stepper gets a clock to move only in virtual time; with the real clock it gets null.
    engine::FrameStepper driveStepper(world, ui, virtualTime ? &virtualClock : nullptr);
    window->DrawOnlyWhenCommandsEnd();
    engine::DriveSession drive(driveStepper, window.get(), "/drive");
    drive.DescribeComponentsWith(registry, scenes);
    AddClientConditions(drive, world);
    AddCameraReading(drive, &tracking);
    AddDevicesReading(drive, device.permissions, device.location, &tracking);
    engine::OfferDriveSession(drive, world, virtualTime);
    engine::RunBrowserLoop(world, ui, *window, virtualTime);
}

}  // namespace app
