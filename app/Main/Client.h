#pragma once
// Client: the desktop composition of the application. Owns every engine
// service, built from the settings in the order their lifetimes need (the
// marker tracking and the device services outlive the world that uses them),
// loads the start scene and runs the chosen front end.

#include <memory>
#include <optional>

#include "app/NetworkSystem/Data/ServerAddressOverride.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/CameraSourceCheck.h"
#include "engine/device/DesktopDevice.h"
#include "engine/front/FrontSettings.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/HttpPolling.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/UserFolders.h"
#include "engine/storage/DesktopStorage.h"
#include "engine/text/TtfFont.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class SdlWindow;
}

namespace app {

class Client {
public:
    Client(const engine::Settings& settings, const engine::UserFolders& userFolders);
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The process exit code: 0 when the run ended normally.
    int Run();

private:
    bool UsesVirtualClock() const;
    int RunHeadless();
    // `window` is null for a headless run.
    int RunDriven(engine::SdlWindow* window);

    engine::FrontOptions options;
    bool windowed;
    engine::ARSettings arSettings;
    engine::MarkerTracking tracking;
    engine::CameraSourceCheck cameraCheck;
    engine::RealClock realClock;
    engine::VirtualClock virtualClock;
    engine::World world;
    engine::DesktopStorage storage;
    engine::DesktopDevice device;
    engine::CurlHttpClient http;
    engine::HttpPolling httpPolling{http};
    engine::UiSystem ui{world};
    engine::RenderSystem render{world, ui};
    engine::Physics physics{world};
    std::unique_ptr<engine::TtfFont> font;
    engine::ComponentRegistry registry;
    engine::SceneManager scenes;
    // Kept here: the world's service locator holds only a reference to it.
    std::optional<ServerAddressOverride> serverAddress;
};

}  // namespace app
