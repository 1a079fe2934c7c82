// The start-up road in one process: the real start scene (network connection,
// version validator, permissions, login and session controllers) and the real
// marker scene, on the desktop's device services, file stores and marker
// tracking over the synthetic camera, against the real reference server over
// loopback with a three-second access-token lifetime. Only the UI scene is a
// stand-in: recording presenters and forms in the MAIN_UI group.
//
// Client and server clocks move together, by a frame's time, and only while no
// exchange is in flight: an exchange then takes no game time, as on a fast
// network, so the refresh times can be checked to the frame.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AR/MarkerReader.h"
#include "app/Games/IPlayabilityDependent.h"
#include "app/Main/AppComponents.h"
#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/NetworkSystem/Data/ServerAddressOverride.h"
#include "app/NetworkSystem/NetworkConnection.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "app/SessionSystem/SessionController.h"
#include "engine/ar/ARCamera.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/ar/Trackable.h"
#include "engine/device/ApplicationFacts.h"
#include "engine/device/Location.h"
#include "engine/device/Permissions.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/HttpPolling.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileCredentialStore.h"
#include "engine/storage/FileKeyValueStore.h"
#include "fixtures/SetField.h"
#include "fixtures/StartUpFakes.h"
#include "tests/app/NetworkSystem/NetworkTestWorld.h"
#include "tests/server/support/TestServer.h"
#include "tests/support/TempFolder.h"

namespace {

using common::GameType;
using fixtures::RecordingStartUpUi;

constexpr const char* Login = "ala";
constexpr const char* Password = "Zażółć gęślą jaźń 1";
constexpr double FrameSeconds = 1.0 / 60.0;

server::Settings ShortLivedTokens() {
    server::Settings settings;
    settings.accessTokenSeconds = 3;
    return settings;
}

// Loads scenes from the content folder, but for the UI scene builds the
// stand-in: the recording UI, the request presenter, the AR camera view and,
// as in the interface scene, the Memo marker's reader in the same group.
class StandInUi final : public engine::ISceneLoading {
public:
    StandInUi(engine::World& world, engine::SceneManager& scenes) : world(world), scenes(scenes) {}

    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& name) override {
        if (name != "Interface") return scenes.LoadSceneAsync(name);
        engine::Scene& scene = world.CreateScene(name);
        ui = &fixtures::AddInNewGroup<RecordingStartUpUi>(scene, "MAIN_UI");
        requests = &ui->Object().AddComponent<app::test::RecordingPresenter>();
        camera = &ui->Object().CreateChild("ArPanel").AddComponent<engine::ARCamera>();
        auto& marker = ui->Object().CreateChild("MemoMarker");
        marker.AddComponent<engine::Trackable>();
        auto& reader = marker.AddComponent<app::MarkerReader>();
        fixtures::SetField(reader, "presentersParentId", std::string("MAIN_UI"));
        fixtures::SetField(reader, "presentedGameType", GameType::Memo);
        world.Activate(scene);
        auto done = std::make_shared<engine::AsyncOperation>();
        done->done = done->succeeded = true;
        return done;
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string& name) override {
        return scenes.UnloadSceneAsync(name);
    }
    engine::Result<engine::SceneObject*> Instantiate(const engine::SceneObject& original,
                                                     engine::SceneObject& parent) override {
        return scenes.Instantiate(original, parent);
    }

    RecordingStartUpUi* ui = nullptr;
    app::test::RecordingPresenter* requests = nullptr;
    engine::ARCamera* camera = nullptr;

private:
    engine::World& world;
    engine::SceneManager& scenes;
};

struct StartUpRoad : ::testing::Test {
    server::test::TestServer server{server::test::Backend::Sqlite, ShortLivedTokens()};
    test_support::TempFolder dataFolderPath;
    engine::DataFolder dataFolder{dataFolderPath.Path()};
    engine::FileKeyValueStore preferences{dataFolder};
    engine::FileCredentialStore credentials{dataFolder};
    engine::BuildApplicationFacts facts;
    engine::LocationService location{std::make_unique<engine::FixedLocationProvider>(52.25, 21.0)};
    engine::DesktopPermissions permissions{[] { return true; }, [this] { return location.HasProvider(); }};
    engine::MarkerTracking tracking;
    engine::CurlHttpClient http;
    engine::HttpPolling polling{http};
    app::ServerAddressOverride address{server.BaseUrl()};
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::ComponentRegistry registry;
    engine::SceneManager scenes{world, registry, MARKERPLAY_SOURCE_DIR "/content"};
    StandInUi stage{world, scenes};

    StartUpRoad() {
        server.Administer().AddUser(Login, Password);
        engine::ARSettings ar;
        ar.camera = "synthetic@640x480";
        auto created = engine::CreateMarkerTracking(ar);
        EXPECT_TRUE(created) << created.Failure().Text();
        tracking = std::move(created).Value();
        auto& services = world.Services();
        services.Set<engine::IKeyValueStore>(preferences);
        services.Set<engine::ICredentialStore>(credentials);
        services.Set<engine::IApplicationFacts>(facts);
        services.Set<engine::ILocationService>(location);
        services.Set<engine::IDevicePermissions>(permissions);
        services.Set<engine::IHttpClient>(http);
        services.Set<app::ServerAddressOverride>(address);
        world.AddSystem(engine::FramePhase::Progress, polling);
        engine::InstallMarkerTracking(world, *tracking.engine);
        app::RegisterAppComponents(registry);
        world.SetSceneLoading(stage);
    }

    app::NetworkConnection& Connection() const { return *world.FindComponent<app::NetworkConnection>(); }
    app::SessionController& Session() const { return *world.FindComponent<app::SessionController>(); }
    RecordingStartUpUi& Ui() const { return *stage.ui; }
    double Now() const { return world.Time().time; }

    void Frame() {
        const bool inFlight = world.FindComponent<app::NetworkConnection>() != nullptr && Connection().IsBusy();
        if (!inFlight) {
            clock.Advance(FrameSeconds);
            server.Time().AdvanceMs(static_cast<std::int64_t>(FrameSeconds * 1000));
        }
        world.Step();
        if (inFlight) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    // Frames until the condition holds; false after 20 s of real time.
    bool FramesUntil(const std::function<bool()>& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Frame();
        }
        return true;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    bool Journaled(const std::string& entry, std::size_t count = 1) const {
        return static_cast<std::size_t>(std::count(Ui().journal.begin(), Ui().journal.end(), entry)) >= count;
    }
};

TEST_F(StartUpRoad, FromTheVersionCheckToAFreshSessionAndAMarkersPlayabilityRequest) {
    ASSERT_TRUE(scenes.LoadSceneAsync("Start")->succeeded);
    Frame();
    ASSERT_TRUE(stage.ui != nullptr) << "the start scene's loader loads the UI scene";

    // Version accepted, both permissions held: the services start and, with
    // nothing remembered, the login form is asked for.
    ASSERT_TRUE(FramesUntil([&] { return Journaled("login form"); })) << ::testing::PrintToString(Ui().journal);
    EXPECT_TRUE(location.IsRunning());
    EXPECT_TRUE(tracking.engine->IsRunning());
    EXPECT_TRUE(stage.camera->Enabled());

    // The camera revoked: location and AR stop and the notice is presented;
    // granted again: every grant dependent runs again, the login included.
    permissions.Revoke(engine::DevicePermission::Camera);
    Frames(2);
    EXPECT_FALSE(location.IsRunning());
    EXPECT_FALSE(tracking.engine->IsRunning());
    EXPECT_FALSE(stage.camera->Enabled());
    EXPECT_TRUE(Journaled("lacking 1"));
    permissions.Grant(engine::DevicePermission::Camera);
    Frames(2);
    EXPECT_TRUE(Journaled("login form", 2));
    EXPECT_TRUE(location.IsRunning());
    EXPECT_TRUE(tracking.engine->IsRunning());

    // The form's login, then remembered in the protected file only.
    Ui().SubmitLogin(Login, Password);
    ASSERT_TRUE(FramesUntil([&] { return Journaled("main menu"); })) << ::testing::PrintToString(Ui().journal);
    const double firstLoginAt = Now();
    const std::string firstAccessToken = Session().CurrentSessionToken().AccessToken();
    EXPECT_FALSE(firstAccessToken.empty());
    EXPECT_TRUE(credentials.Exists("LOGIN_PAYLOAD"));
    EXPECT_FALSE(preferences.HasKey("LOGIN_PAYLOAD"));
    struct stat status {};
    ASSERT_EQ(::stat((dataFolderPath.Path() / engine::FileCredentialStore::fileName).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U);

    // A new grant signs in from the remembered credentials, without the form.
    permissions.Revoke(engine::DevicePermission::Location);
    Frames(2);
    permissions.Grant(engine::DevicePermission::Location);
    ASSERT_TRUE(FramesUntil([&] { return Journaled("main menu", 2); }));
    EXPECT_FALSE(Journaled("login form", 3));
    const double secondLoginAt = Now();
    EXPECT_LT(secondLoginAt - firstLoginAt, 2.7) << "the road is meant to refresh the second login's token";

    // Two refreshes, each 0.9 of the three-second lifetime after the token
    // before it arrived; the connection sends in the frame after the wait ends
    // and the answer is handled a frame or so later.
    std::vector<double> tokenArrivals;
    std::string seen = Session().CurrentSessionToken().AccessToken();
    ASSERT_TRUE(FramesUntil([&] {
        if (Session().CurrentSessionToken().AccessToken() != seen) {
            seen = Session().CurrentSessionToken().AccessToken();
            tokenArrivals.push_back(Now());
        }
        return tokenArrivals.size() == 2;
    }));
    EXPECT_NEAR(tokenArrivals[0] - secondLoginAt, 2.7, 3 * FrameSeconds);
    EXPECT_NEAR(tokenArrivals[1] - tokenArrivals[0], 2.7, 3 * FrameSeconds);

    // The first token has run out on the server; a request authorized now
    // carries the latest one and succeeds.
    ASSERT_GT(Now() - firstLoginAt, 3.0);
    EXPECT_EQ(server.Post("/api/games/playability", R"({"gameType":2,"latitude":52.25,"longitude":21.0})",
                          firstAccessToken)
                  .status,
              401);
    bool answered = false;
    Connection().SendRequest(app::RequestBuilder()
                                 .OfType(app::RequestType::CheckPlayability)
                                 .WithPayload(common::PlayabilityPayload(GameType::Memo, 52.25F, 21.0F))
                                 .WithCompletionCallback<common::PlayabilityResponse>(
                                     [&](common::PlayabilityResponse) { answered = true; })
                                 .Build());
    ASSERT_TRUE(FramesUntil([&] { return answered || !stage.requests->errors.empty(); }));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(stage.requests->errors.empty());

    // The Memo marker shown to the synthetic camera while the AR view is on:
    // one sighting, one request for Memo, though it turns Detected, then Tracked.
    std::vector<GameType> asked;
    for (auto* reader : app::ReferencesProvider::GetReferencesInChildren<app::IPlayabilityDependent>("MAIN_UI")) {
        reader->OnPlayabilityStatusRequired().Subscribe([&](GameType type) { asked.push_back(type); });
    }
    Ui().ShowARView(true);
    tracking.synthetic->SetMarkers({{0, engine::SquareQuad({320, 240}, 200, 0)}});
    ASSERT_TRUE(FramesUntil([&] { return !asked.empty(); }));
    Frames(5);
    EXPECT_EQ(asked, (std::vector<GameType>{GameType::Memo}));
    EXPECT_FALSE(Journaled("session expired"));
    EXPECT_FALSE(Journaled("invalid version"));
}

}  // namespace
