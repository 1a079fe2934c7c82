#pragma once
// WebClient: the composition of the application in a browser. The same
// scenes and controllers as the desktop Client, over the browser's services
// (engine/web): the page's origin as the game server, IndexedDB storage,
// fetch, the browser's camera and position, and the canvas as the window.
// Content and the UI font are packed with the page.

#include <memory>
#include <string>

#include "app/NetworkSystem/Data/ServerAddressOverride.h"
#include "engine/ar/MarkerTrackingEngine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/HttpPolling.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TtfFont.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/BrowserDevice.h"
#include "engine/web/BrowserStorage.h"
#include "engine/web/FetchHttpClient.h"

namespace app {

// Shows the current panel and whether a session is signed in on the page
// (engine/web/PageState.h), when they change.
class PageStateReporter final : public engine::IFrameSystem {
public:
    void OnFrame(engine::World& world) override;

private:
    std::string panel;
    std::string signedIn;
};

class WebClient {
public:
    // Where the page packs its files.
    static constexpr const char* ContentFolder = "/content";
    static constexpr const char* FontFile = "/fonts/DejaVuSans.ttf";

    WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Loads the start scene and hands the frame loop to the browser; returns
    // only when the page cannot run (1), having logged why.
    int Run();

private:
    ServerAddressOverride serverAddress;
    engine::MarkerTrackingEngine tracking;
    // Asked for by the page's address: frames then run only by the drive protocol.
    bool virtualTime;
    engine::RealClock realClock;
    engine::VirtualClock virtualClock;
    engine::World world;
    engine::BrowserStorage storage;
    engine::BrowserDevice device;
    engine::FetchHttpClient http;
    engine::HttpPolling httpPolling{http};
    PageStateReporter pageState;
    engine::UiSystem ui{world};
    engine::RenderSystem render{world, ui};
    engine::Physics physics{world};
    std::unique_ptr<engine::TtfFont> font;
    engine::ComponentRegistry registry;
    engine::SceneManager scenes;
};

}  // namespace app
