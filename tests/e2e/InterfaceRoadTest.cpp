// The interface's own roads through the whole client in one process: the
// shipped start and interface scenes on the desktop's device and storage
// services, built from the client's own settings as the binary builds them,
// with the synthetic camera, against the real reference server over loopback.
// A relay stands between client and server: it forwards everything, and a
// test may have it answer one endpoint with a status of its choosing or hold
// that endpoint's answers back. Taps, typing and keys go through the drive
// protocol, so they reach the screens through the real event system.
//
// Every frame is watched for the one-panel-at-a-time rule: no two panels ever
// show at once, whatever a test does.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Main/AppComponents.h"
#include "app/Main/ClientSettings.h"
#include "app/Main/DeviceDriveCommands.h"
#include "app/NetworkSystem/Data/ServerAddressOverride.h"
#include "app/NetworkSystem/NetworkConnection.h"
#include "app/ResponsingSystem/Mocks/ErrorMocker.h"
#include "app/UI/Panels/PanelsController.h"
#include "app/UI/Panels/UIPanel.h"
#include "app/UI/UIMediator.h"
#include "engine/ar/MarkerGeometry.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/device/DesktopDevice.h"
#include "engine/front/DriveSession.h"
#include "engine/front/FrameStepper.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/HttpPolling.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/storage/DesktopStorage.h"
#include "engine/text/TtfFont.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "fixtures/LoopbackHttpServer.h"
#include "tests/server/support/TestServer.h"
#include "tests/support/SettingsLoads.h"
#include "tests/support/TempFolder.h"

namespace {

using app::PanelType;
using app::RequestType;
using common::GameType;
using nlohmann::json;

constexpr const char* Login = "ola";
constexpr const char* Password = "Zażółć gęślą jaźń 3";
constexpr double Latitude = 52.2297;
constexpr double Longitude = 21.0122;
const std::string Content = MARKERPLAY_SOURCE_DIR "/content";

// Forwards every request to the server, keeping the answers' statuses, bodies
// and content types. Answers of a path that contains a chosen part can be
// replaced by a bare status, or held until released.
class Relay {
public:
    explicit Relay(std::string upstreamAddress) : upstream(std::move(upstreamAddress)) {
        const auto forward = [this](const httplib::Request& in, httplib::Response& out) { Forward(in, out); };
        http.Routes().Get(".*", forward);
        http.Routes().Post(".*", forward);
        http.Start();
    }
    ~Relay() { Release(); }

    std::string Address() const { return http.Address(); }
    // Answers of paths containing `part` become `status`; 0 forwards them again.
    void AnswerWith(const std::string& part, int status) {
        const std::lock_guard lock(mutex);
        replacedPart = part;
        replacement = status;
    }
    // Answers of paths containing `part` wait until Release().
    void Hold(const std::string& part) {
        const std::lock_guard lock(mutex);
        heldPart = part;
    }
    void Release() {
        {
            const std::lock_guard lock(mutex);
            heldPart.clear();
        }
        released.notify_all();
    }
    // How many requests have reached the relay for paths containing `part`,
    // held ones included.
    int Count(const std::string& part) const {
        const std::lock_guard lock(mutex);
        return static_cast<int>(std::count_if(arrived.begin(), arrived.end(), [&](const std::string& path) {
            return path.find(part) != std::string::npos;
        }));
    }

private:
    void Forward(const httplib::Request& in, httplib::Response& out) {
        int status = 0;
        {
            std::unique_lock lock(mutex);
            arrived.push_back(in.path);
            released.wait(lock, [&] { return heldPart.empty() || in.path.find(heldPart) == std::string::npos; });
            if (!replacedPart.empty() && in.path.find(replacedPart) != std::string::npos) status = replacement;
        }
        if (status != 0) {
            out.status = status;
            return;
        }
        httplib::Client client(upstream);
        httplib::Headers headers;
        if (in.has_header("Authorization")) headers.emplace("Authorization", in.get_header_value("Authorization"));
        const auto answer = in.method == "GET" ? client.Get(in.path, headers)
                                               : client.Post(in.path, headers, in.body, "application/json");
        if (!answer) {
            out.status = 502;
            return;
        }
        out.status = answer->status;
        out.set_content(answer->body, answer->get_header_value("Content-Type"));
    }

    std::string upstream;
    fixtures::LoopbackHttpServer http;
    mutable std::mutex mutex;
    std::condition_variable released;
    std::string replacedPart;
    int replacement = 0;
    std::string heldPart;
    std::vector<std::string> arrived;
};

engine::Settings ClientSettings(const std::string& dataFolder, const std::string& server) {
    engine::SettingsTable table;
    app::RegisterClientSettings(table);
    const std::vector<std::string> args = {"--content",  Content,
                                           "--data",     dataFolder,
                                           "--server",   server,
                                           "--camera",   "synthetic@320x240",
                                           "--position", std::to_string(Latitude) + "," + std::to_string(Longitude),
                                           "--locale",   "pl_PL",
                                           "--credential-store", "file"};
    return test_support::SettingsOf(engine::Settings::Load(table, args, {}));
}

// A member as the content file holds it: by name, or by its number.
template <class E>
E MemberOf(const json& value) {
    if (value.is_string()) return common::EnumFromName<E>(value.get<std::string>()).value();
    return static_cast<E>(value.get<int>());
}

// The error texts as the designer wrote them, read straight from the file.
std::string ConfiguredMessage(RequestType type, std::int64_t code) {
    const json table = json::parse(std::ifstream(Content + "/config/ErrorMessages.json"));
    for (const auto& entry : table.at("errorMessages")) {
        if (MemberOf<RequestType>(entry.at("requestType")) != type) continue;
        for (const auto& message : entry.at("messages")) {
            if (message.at("errorCode") == code) return message.at("message");
        }
    }
    return table.at("unknownErrorMessage");
}

struct InterfaceRoad : ::testing::Test {
    server::test::TestServer server{server::test::Backend::Sqlite};
    Relay relay{server.BaseUrl()};
    test_support::TempFolder data;
    engine::Settings settings = ClientSettings(data.Path().string(), relay.Address());
    engine::MarkerTracking tracking = std::move(engine::CreateMarkerTracking(engine::ReadARSettings(settings))).Value();
    // The services outlive the world that uses them.
    engine::DesktopStorage storage{settings, engine::UserFolders{}};
    engine::DesktopDevice device{settings, [] { return true; }};
    engine::CurlHttpClient http;
    engine::HttpPolling polling{http};
    engine::VirtualClock clock;
    engine::World world{clock, 3};
    engine::UiSystem ui{world};
    engine::RenderSystem render{world, ui};
    engine::Physics physics{world};
    std::unique_ptr<engine::TtfFont> font = engine::TtfFont::OpenSystemFont();
    engine::ComponentRegistry registry;
    engine::SceneManager scenes{world, registry, Content};
    app::ServerAddressOverride address{relay.Address()};
    engine::FrameStepper stepper{world, ui, &clock};
    engine::DriveSession session{stepper, nullptr, data.Path() / "screenshots"};
    // Frames on which more than one panel showed, with what showed.
    std::vector<std::string> crowdedFrames;

    InterfaceRoad() {
        server.Administer().AddUser(Login, Password);
        server.AddLocationsAt(Latitude, Longitude);
        storage.Install(world.Services());
        device.Install(world.Services());
        world.Services().Set<engine::IHttpClient>(http);
        world.Services().Set<app::ServerAddressOverride>(address);
        world.AddSystem(engine::FramePhase::Progress, polling);
        engine::InstallMarkerTracking(world, *tracking.engine);
        if (font) ui.SetFont(*font);
        app::RegisterAppComponents(registry);
        world.SetSceneLoading(scenes);
        app::AddDeviceDriveCommands(session, device, tracking.synthetic, tracking.engine.get());
    }

    void SetUp() override {
        ASSERT_TRUE(scenes.LoadSceneAsync("Start")->succeeded);
        ASSERT_TRUE(FramesUntil([&] { return Current() == PanelType::Login && !Fading(); }));
    }
    void TearDown() override {
        EXPECT_TRUE(crowdedFrames.empty()) << ::testing::PrintToString(crowdedFrames);
    }

    app::UIMediator& Mediator() { return *world.FindComponent<app::UIMediator>(); }
    std::optional<PanelType> Current() {
        auto* controller = world.FindComponent<app::PanelsController>();
        if (controller == nullptr || controller->CurrentPanel() == nullptr) return std::nullopt;
        return controller->CurrentPanel()->Type();
    }
    std::vector<app::UIPanel*> AllPanels() {
        return world.FindScene("Interface")->Find("MainUI/Panels")->GetComponentsInChildren<app::UIPanel>();
    }
    static float Alpha(const app::UIPanel& panel) { return panel.Object().GetComponent<engine::CanvasGroup>()->alpha; }
    float Alpha(PanelType type) {
        for (auto* panel : AllPanels()) {
            if (panel->Type() == type) return Alpha(*panel);
        }
        return -1;
    }
    bool Fading() { return ui.Tweens().AnyRunning(); }

    json Drive(const json& command) { return json::parse(session.Execute(command.dump())); }

    // One frame; the panels are checked after it.
    void Frame() {
        stepper.Step();
        WatchPanels();
    }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }
    // Frames until the condition holds; false after 20 s of real time.
    bool FramesUntil(const std::function<bool()>& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    bool Settled() {
        return FramesUntil([&] {
            return world.FindComponent<app::NetworkConnection>()->PendingRequests() == 0 && !Fading();
        });
    }
    void WatchPanels() {
        if (world.FindScene("Interface") == nullptr) return;
        std::vector<std::string> showing;
        for (auto* panel : AllPanels()) {
            if (Alpha(*panel) > 0) showing.push_back(panel->Object().Name());
        }
        if (showing.size() > 1) {
            crowdedFrames.push_back(std::to_string(world.Time().time) + ": " + ::testing::PrintToString(showing));
        }
    }

    // Taps go through the drive session, which runs their two frames itself.
    void Tap(const std::string& path) {
        const json answer = Drive({{"cmd", "tap"}, {"path", path}});
        ASSERT_EQ(answer["hit"], path) << answer;
        WatchPanels();
    }
    void Escape() {
        ASSERT_TRUE(Drive({{"cmd", "key"}, {"key", "Back"}})["ok"]);
        Frame();
    }
    bool Visible(const std::string& path) { return Drive({{"cmd", "state"}, {"path", path}})["visible"] == true; }

    // Empties an input field as a user would, a character at a time.
    void Clear(const std::string& field) {
        Tap(field);
        for (int keys = 0; keys < 200 && Drive({{"cmd", "state"}, {"path", field}})["text"] != ""; ++keys) {
            Drive({{"cmd", "key"}, {"key", "Backspace"}});
            Frame();
        }
    }
    void SignIn(const std::string& password = Password) {
        for (const char* field : {"MainUI/Panels/Login/LoginInput", "MainUI/Panels/Login/PasswordInput"}) Clear(field);
        Drive({{"cmd", "type"}, {"path", "MainUI/Panels/Login/LoginInput"}, {"text", Login}});
        Drive({{"cmd", "type"}, {"path", "MainUI/Panels/Login/PasswordInput"}, {"text", password}});
        Tap("MainUI/Panels/Login/LoginButton");
        ASSERT_TRUE(Settled());
    }
    void SignInToTheMenu() {
        SignIn();
        ASSERT_EQ(Current(), PanelType::MainMenu);
    }

    // The message popups made so far, oldest first: title, text and whether shown.
    struct Message {
        std::string title;
        std::string text;
        bool shown;
    };
    std::vector<Message> Messages() {
        std::vector<Message> made;
        for (const auto& popup : world.FindScene("Interface")->Find("MainUI/Popups")->Children()) {
            if (popup->Name().rfind("MessagePopup", 0) != 0) continue;
            const std::string card = "MainUI/Popups/" + popup->Name() + "/Card/";
            made.push_back({Drive({{"cmd", "state"}, {"path", card + "Title"}})["text"],
                            Drive({{"cmd", "state"}, {"path", card + "Text"}})["text"], Visible(card + "Accept")});
        }
        return made;
    }
    // The message popups on screen; an accepted one is gone or hidden.
    std::vector<Message> ShownMessages() {
        std::vector<Message> shown;
        for (auto& message : Messages()) {
            if (message.shown) shown.push_back(message);
        }
        return shown;
    }
    void AcceptNewestMessage() {
        const auto& popups = world.FindScene("Interface")->Find("MainUI/Popups")->Children();
        ASSERT_FALSE(popups.empty());
        Tap("MainUI/Popups/" + popups.back()->Name() + "/Card/Accept");
    }
};

const std::string Menu = "MainUI/Panels/MainMenu/";
const std::string CancelPopup = "MainUI/FixedPopups/CancelPopup/Card/";
const std::string LoadingPopup = "MainUI/FixedPopups/LoadingPopup/Card";

std::string ErrorTitle() {
    return json::parse(std::ifstream(Content + "/config/ErrorMessages.json")).at("errorTitle");
}

// What the server says, and what it cannot easily be made to say (from the
// relay), reaches the user as the designer's text for that request and code.
TEST_F(InterfaceRoad, ServerAnswersReachTheUserAsTheirConfiguredMessages) {
    SignIn("not the password");
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].title, ErrorTitle());
    EXPECT_EQ(ShownMessages()[0].text, ConfiguredMessage(RequestType::Login, 401));
    EXPECT_EQ(Current(), PanelType::Login);
    AcceptNewestMessage();
    EXPECT_TRUE(ShownMessages().empty());
    SignInToTheMenu();

    for (const int code : {400, 401, 403, 404, 409, 413, 429, 500, 503, 0}) {
        SCOPED_TRACE(code);
        if (code == 0) {
            address.address = "http://127.0.0.1:" + std::to_string(fixtures::ClosedLoopbackPort());
        } else {
            relay.AnswerWith("/api/rewards", code);
        }
        Tap(Menu + "RewardsButton");
        ASSERT_TRUE(Settled());
        const auto shown = ShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, ErrorTitle());
        EXPECT_EQ(shown[0].text, ConfiguredMessage(RequestType::GetRewards, code));
        EXPECT_EQ(Current(), PanelType::MainMenu) << "a failed rewards list leads back to the menu";
        AcceptNewestMessage();
        EXPECT_TRUE(ShownMessages().empty());
    }
}

// Every text of the error configuration, request type by request type and
// code by code, through the error mocker the designer uses for the same.
TEST_F(InterfaceRoad, EveryConfiguredErrorTextReachesItsPopup) {
    auto built = scenes.Build("Debug", "Debug.json",
                              json{{"objects", {{{"name", "ErrorMocker"},
                                                 {"components", {{{"type", "ErrorMocker"},
                                                                  {"presentersParentId", "MAIN_UI"}}}}}}}});
    ASSERT_TRUE(built) << built.Failure().Text();
    world.Activate(world.AddScene(std::move(built).Value()));
    Frame();
    auto& mocker = *world.FindComponent<app::ErrorMocker>();
    const json table = json::parse(std::ifstream(Content + "/config/ErrorMessages.json"));
    const json transitions = json::parse(std::ifstream(Content + "/config/Transitions.json"));

    int popups = 0;
    for (const auto& entry : table.at("errorMessages")) {
        const auto type = MemberOf<RequestType>(entry.at("requestType"));
        std::vector<std::int64_t> codes{418};  // listed for no request type
        for (const auto& message : entry.at("messages")) codes.push_back(message.at("errorCode"));
        std::optional<PanelType> leadsTo;
        for (const auto& transition : transitions.at("requestPanelTransitions")) {
            if (MemberOf<RequestType>(transition.at("requestType")) == type) {
                leadsTo = MemberOf<PanelType>(transition.at("panelType"));
            }
        }
        for (const std::int64_t code : codes) {
            SCOPED_TRACE(std::to_string(static_cast<int>(type)) + "/" + std::to_string(code));
            const auto panelBefore = Current();
            mocker.PresentError(type, code);
            ASSERT_TRUE(Settled());
            const auto shown = ShownMessages();
            if (type == RequestType::ProcessGameResult) {
                EXPECT_TRUE(shown.empty()) << "the retry popup speaks for a failed result";
                EXPECT_EQ(Current(), panelBefore);
                continue;
            }
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, table.at("errorTitle"));
            EXPECT_EQ(shown[0].text, ConfiguredMessage(type, code));
            EXPECT_EQ(Current(), leadsTo ? leadsTo : panelBefore);
            AcceptNewestMessage();
            ++popups;
        }
    }
    EXPECT_GE(popups, 7 * 10);
}

TEST_F(InterfaceRoad, TheLoadingPopupShowsWhileARequestIsPending) {
    EXPECT_FALSE(Visible(LoadingPopup));
    SignInToTheMenu();
    EXPECT_FALSE(Visible(LoadingPopup));

    for (const int status : {0, 503}) {
        SCOPED_TRACE(status);
        relay.AnswerWith("/api/rewards", status);
        relay.Hold("/api/rewards");
        const int sent = relay.Count("/api/rewards");
        Tap(Menu + "RewardsButton");
        ASSERT_TRUE(FramesUntil([&] { return relay.Count("/api/rewards") > sent; }));
        for (int frame = 0; frame < 30; ++frame) {
            Frame();
            ASSERT_TRUE(Visible(LoadingPopup)) << "frame " << frame;
        }
        EXPECT_EQ(Current(), PanelType::MainMenu);
        relay.Release();
        ASSERT_TRUE(FramesUntil([&] { return !Visible(LoadingPopup); }));
        ASSERT_TRUE(Settled());
        EXPECT_FALSE(Visible(LoadingPopup));
        if (status == 0) {
            EXPECT_EQ(Current(), PanelType::Rewards);
            EXPECT_TRUE(ShownMessages().empty());
            Tap("MainUI/Panels/Rewards/BackButton");
            ASSERT_TRUE(Settled());
        } else {
            ASSERT_EQ(ShownMessages().size(), 1u);
            EXPECT_EQ(ShownMessages()[0].text, ConfiguredMessage(RequestType::GetRewards, status));
        }
    }
}

TEST_F(InterfaceRoad, PanelsFadeOneAtATimeAndASwitchDuringAFadeWaitsForIt) {
    SignInToTheMenu();
    ASSERT_TRUE(Settled());

    // Out in 0.3 s, and only then in, over 0.3 s.
    Tap(Menu + "ScanButton");
    int out = 0;
    while (Alpha(PanelType::MainMenu) > 0 && out < 60) {
        EXPECT_EQ(Alpha(PanelType::ArPanel), 0.0F);
        EXPECT_EQ(Current(), PanelType::MainMenu) << "current until its fade-out is over";
        Frame();
        ++out;
    }
    int in = 0;
    while (Alpha(PanelType::ArPanel) < 1 && in < 60) {
        EXPECT_EQ(Alpha(PanelType::MainMenu), 0.0F);
        Frame();
        ++in;
    }
    EXPECT_EQ(Current(), PanelType::ArPanel);
    // 0.3 s at 60 frames a second; the fade-out begins in the tap's release frame.
    EXPECT_NEAR(out + 1, 18, 1);
    EXPECT_NEAR(in, 18, 1);

    // A tap on the next panel while it fades in: it is hidden again from full
    // alpha, and the third panel shows only once that is over.
    Tap("MainUI/Panels/Ar/MenuButton");
    ASSERT_TRUE(FramesUntil([&] { return Alpha(PanelType::MainMenu) > 0.3F; }));
    Tap(Menu + "GamesButton");
    EXPECT_EQ(Current(), PanelType::MainMenu);
    float previous = 1;
    while (Current() == PanelType::MainMenu) {
        EXPECT_LE(Alpha(PanelType::MainMenu), previous);
        EXPECT_EQ(Alpha(PanelType::GameSelection), 0.0F);
        previous = Alpha(PanelType::MainMenu);
        Frame();
    }
    EXPECT_EQ(Current(), PanelType::GameSelection);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Alpha(PanelType::GameSelection), 1.0F);

    // The countdown's timeout while the menu fades out: its popup at once, and
    // its switch to the menu that is still current is ignored, so the
    // camera view follows as asked before.
    Tap("MainUI/Panels/GameSelection/BackButton");
    ASSERT_TRUE(Settled());
    Tap(Menu + "ScanButton");
    Seconds(0.1);
    Mediator().PresentTimeout();
    EXPECT_EQ(ShownMessages().size(), 1u);
    previous = Alpha(PanelType::MainMenu);
    while (Current() == PanelType::MainMenu) {
        Frame();
        EXPECT_LE(Alpha(PanelType::MainMenu), previous) << "the menu is not shown again";
        previous = Alpha(PanelType::MainMenu);
    }
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Current(), PanelType::ArPanel);
    EXPECT_EQ(Alpha(PanelType::ArPanel), 1.0F);
}

TEST_F(InterfaceRoad, TheCameraViewActsOnMarkersOnlyFromTheEndOfItsFadeInToTheStartOfItsFadeOut) {
    SignInToTheMenu();
    const auto film = [&](bool memoInView) {
        std::vector<engine::MarkerPlacement> markers;
        if (memoInView) markers.push_back({0, engine::SquareQuad({160, 120}, 120, 0)});
        tracking.synthetic->SetMarkers(markers);
    };
    const auto asked = [&] { return relay.Count("/api/games/playability"); };
    const auto lost = [&] {
        film(false);
        Seconds(1.0);  // past the tracker's grace period
    };

    film(true);  // in the menu: no camera view, nothing asked
    Seconds(0.5);
    lost();
    EXPECT_EQ(asked(), 0);

    // Seen during the fade-in: nothing until the view is fully shown, then
    // once, since the marker the player now sees is in sight.
    Tap(Menu + "ScanButton");
    ASSERT_TRUE(FramesUntil([&] { return Current() == PanelType::ArPanel; }));
    film(true);
    while (Alpha(PanelType::ArPanel) < 1) {
        EXPECT_EQ(asked(), 0);
        Frame();
    }
    ASSERT_TRUE(Settled());
    Seconds(0.5);
    EXPECT_EQ(asked(), 1);
    lost();

    // Fully shown: a sighting asks the server, whose yes opens the start popup.
    film(true);
    ASSERT_TRUE(FramesUntil([&] { return Visible("MainUI/FixedPopups/GameStarter/Card/ConfirmButton"); }));
    EXPECT_EQ(Drive({{"cmd", "state"}, {"path", "MainUI/FixedPopups/GameStarter/Card/Text"}})["text"],
              "Czy chcesz zagrać w Memo?");
    ASSERT_TRUE(Settled());
    lost();
    const int whileShown = asked();
    EXPECT_GE(whileShown, 1);
    Tap("MainUI/FixedPopups/GameStarter/Card/DenyButton");

    // From the first frame of the fade-out, sightings are ignored again.
    Tap("MainUI/Panels/Ar/MenuButton");
    ASSERT_GT(Alpha(PanelType::ArPanel), 0.0F);
    film(true);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Current(), PanelType::MainMenu);
    Seconds(0.5);
    EXPECT_EQ(asked(), whileShown);
}

struct GameCase {
    GameType type;
    const char* tile;
    const char* scene;
    PanelType panel;
};

// The back key opens the cancel popup while a game runs, and nowhere else:
// the game-start screen offers its own back button instead. Confirming ends
// the game as a finish would, its result stored.
TEST_F(InterfaceRoad, TheBackKeyOpensTheCancelPopupDuringAGameAndNowhereElse) {
    SignInToTheMenu();
    const auto escapeChangesNothing = [&](const char* where) {
        const auto panel = Current();
        Escape();
        ASSERT_TRUE(Settled());
        EXPECT_FALSE(Visible(CancelPopup + "ConfirmButton")) << where;
        EXPECT_EQ(Current(), panel) << where;
    };
    escapeChangesNothing("main menu");
    Tap(Menu + "ScanButton");
    ASSERT_TRUE(Settled());
    escapeChangesNothing("camera view");
    Tap("MainUI/Panels/Ar/MenuButton");
    ASSERT_TRUE(Settled());

    const GameCase games[] = {
        {GameType::Memo, "MemoTile", "Memo", PanelType::MemoPanel},
        {GameType::Quiz, "QuizTile", "Quiz", PanelType::QuizPanel},
        {GameType::SimonSays, "SimonSaysTile", "SimonSays", PanelType::SimonSaysPanel},
        {GameType::Packages, "PackagesTile", "Packages", PanelType::PackagesPanel},
    };
    std::size_t results = 0;
    for (const auto& game : games) {
        SCOPED_TRACE(game.scene);
        Tap(Menu + "GamesButton");
        ASSERT_TRUE(Settled());
        escapeChangesNothing("game list");
        Tap(std::string("MainUI/Panels/GameSelection/") + game.tile);
        ASSERT_TRUE(Settled());
        Tap("MainUI/FixedPopups/GameStarter/Card/ConfirmButton");
        ASSERT_TRUE(Settled());
        ASSERT_EQ(Current(), PanelType::GameStart);
        escapeChangesNothing("game-start screen");
        Tap("MainUI/Panels/GameStart/BackButton");
        EXPECT_TRUE(Visible(CancelPopup + "ConfirmButton")) << "the screen's back button asks";
        Tap(CancelPopup + "DenyButton");
        EXPECT_FALSE(Visible(CancelPopup + "ConfirmButton"));

        Tap("MainUI/Panels/GameStart/StartButton");
        ASSERT_TRUE(FramesUntil([&] { return world.FindScene(game.scene) != nullptr; }));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Current(), game.panel);
        Seconds(2.5);  // past Simon Says' pause before its first round
        Escape();
        ASSERT_TRUE(Visible(CancelPopup + "ConfirmButton"));
        EXPECT_EQ(Current(), game.panel) << "the popup comes over the game";
        Tap(CancelPopup + "ConfirmButton");
        ASSERT_TRUE(FramesUntil([&] { return world.FindScene(game.scene) == nullptr; }));
        ASSERT_TRUE(Settled());
        EXPECT_FALSE(Visible(CancelPopup + "ConfirmButton"));
        EXPECT_EQ(Current(), PanelType::FinishedGamePanel) << "the game's end follows the return to the camera view";
        const auto stored = server.Administer().ListResults(std::nullopt);
        ASSERT_EQ(stored.size(), ++results);
        EXPECT_EQ(std::count_if(stored.begin(), stored.end(), [&](const auto& r) { return r.gameType == game.type; }),
                  1);
        escapeChangesNothing("finished-game screen");
        Tap("MainUI/Panels/Finished/ContinueButton");
        ASSERT_TRUE(Settled());
        if (Current() != PanelType::MainMenu) {
            Tap("MainUI/Panels/Ar/MenuButton");
            ASSERT_TRUE(Settled());
        }
    }
}

// Giving up a started game before it runs: nothing else would hide the
// question once answered, and it would stay over the camera view.
TEST_F(InterfaceRoad, GivingUpOnTheGameStartScreenLeavesTheCameraViewClear) {
    SignInToTheMenu();
    Tap(Menu + "GamesButton");
    ASSERT_TRUE(Settled());
    Tap("MainUI/Panels/GameSelection/QuizTile");
    ASSERT_TRUE(Settled());
    Tap("MainUI/FixedPopups/GameStarter/Card/ConfirmButton");
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Current(), PanelType::GameStart);
    Tap("MainUI/Panels/GameStart/BackButton");
    Tap(CancelPopup + "ConfirmButton");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Current(), PanelType::ArPanel);
    EXPECT_FALSE(Visible(CancelPopup + "ConfirmButton"));
    Tap("MainUI/Panels/Ar/MenuButton");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Current(), PanelType::MainMenu);
    EXPECT_TRUE(server.Administer().ListResults(std::nullopt).empty()) << "nothing was played";
}

}  // namespace
