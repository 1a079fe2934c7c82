/*
 * Builds a complete, activated world around the network connection so that tests can drive
 * requests frame by frame. The constructor creates one scene, fills the configuration fields of
 * the connection and the response handler, and activates the scene last. Requests go through the
 * HTTP client given by the test, which must outlive this world. What comes out is read from the
 * public records of the presenter and the authorizer.
 */
#pragma once
// A world holding the network subsystem as the services scene would: the
// connection and the response handler in group "NETWORK", a recording
// presenter in "PRESENTERS" and a token authorizer in "SERVICES", with the
// request configurations read from the content folder.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/NetworkSystem/Data/ServerUrl.h"
#include "app/NetworkSystem/Interfaces/IRequestAuthorizer.h"
#include "app/NetworkSystem/Interfaces/IRequestsPresenter.h"
#include "app/NetworkSystem/NetworkConnection.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ResponsingSystem/IErrorPresenter.h"
#include "app/ResponsingSystem/ResponseHandler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/HttpPolling.h"
#include "engine/scene/SceneManager.h"
#include "fixtures/SetField.h"
#include "fixtures/VirtualFrames.h"

namespace app::test {

struct PresentedError {
    RequestType type;
    std::int64_t code;
    // Memberwise equality lets a test compare the whole list of errors with an expected one.
    friend bool operator==(const PresentedError&, const PresentedError&) = default;
};

// One component implements both presenter interfaces. Counts and errors go into separate lists,
// each in call order; the order between a count and an error is not kept.
class RecordingPresenter final : public engine::Component, public IRequestsPresenter, public IErrorPresenter {
public:
    void PresentRequestCount(int requestCount) override { counts.push_back(requestCount); }
    void PresentError(RequestType requestType, std::int64_t errorCode) override {
        errors.push_back({requestType, errorCode});
    }
    std::vector<int> counts;
    std::vector<PresentedError> errors;
};

class TokenAuthorizer final : public engine::Component, public IRequestAuthorizer {
public:
    // The header is read anew at each call, so a test can change the token between two requests,
    // and the counter shows how often authorization was asked for.
    void AuthorizeRequest(engine::HttpExchange& request) override {
        ++calls;
        request.SetRequestHeader("Authorization", header);
    }
    std::string header = "Bearer secret-token";
    int calls = 0;
};

inline const std::vector<std::string>& RequestConfigurationFiles() {
    static const std::vector<std::string> files = {
        "config/requests/Login.json",      "config/requests/RefreshSession.json", "config/requests/CheckPlayability.json",
        "config/requests/StartGame.json",  "config/requests/ProcessGameResult.json",
        "config/requests/GetRewards.json", "config/requests/GetRewardIcon.json",  "config/requests/Version.json"};
    return files;
}

class NetworkTestWorld {
public:
    using Configurations = std::vector<std::shared_ptr<const RequestConfiguration>>;

    NetworkTestWorld(engine::IHttpClient& client, const std::string& serverAddress)
        : NetworkTestWorld(client, serverAddress, {}) {}

    // With no configurations given, those of the content folder are used.
    NetworkTestWorld(engine::IHttpClient& theClient, const std::string& serverAddress, Configurations configurations)
        : world(clock, 1), polling(theClient), assets(world, registry, MARKERPLAY_SOURCE_DIR "/content") {
        world.Services().Set<engine::IHttpClient>(theClient);
        world.AddSystem(engine::FramePhase::Progress, polling);
        if (configurations.empty()) {
            for (const auto& file : RequestConfigurationFiles()) {
                // A file that fails to load leaves a null entry instead of stopping the
                // constructor, so the list keeps one entry per file.
                configurations.push_back(assets.LoadAsset<RequestConfiguration>(file).ValueOr(nullptr));
            }
        }
        // The backup address is the primary one with a path added, so one test server can serve
        // both and tell them apart by the request path.
        address = std::make_shared<ConnectionAddressConfiguration>(serverAddress, serverAddress + "/backup");

        engine::Scene& scene = world.CreateScene("Services");
        engine::SceneObject& presenters = scene.CreateRoot("Presenters");
        presenters.AddComponent<ReferencesParent>("PRESENTERS");
        presenter = &presenters.AddComponent<RecordingPresenter>();
        engine::SceneObject& services = scene.CreateRoot("Services");
        services.AddComponent<ReferencesParent>("SERVICES");
        authorizer = &services.AddComponent<TokenAuthorizer>();
        engine::SceneObject& network = scene.CreateRoot("Network");
        network.AddComponent<ReferencesParent>("NETWORK");
        connection = &network.AddComponent<NetworkConnection>();
        // The fields are set by name before the scene is activated, so the components start with
        // them in place; the parent ids must match the ids given to the ReferencesParent
        // components above.
        fixtures::SetField(*connection, "servicesParentId", std::string("SERVICES"));
        fixtures::SetField(*connection, "presentersParentId", std::string("PRESENTERS"));
        fixtures::SetField(*connection, "connectionAddressConfiguration",
                           std::shared_ptr<const ConnectionAddressConfiguration>(address));
        fixtures::SetField(*connection, "requestsConfiguration", configurations);
        handler = &network.AddComponent<ResponseHandler>();
        fixtures::SetField(*handler, "networkParentId", std::string("NETWORK"));
        fixtures::SetField(*handler, "presentersParentId", std::string("PRESENTERS"));
        world.Activate(scene);
    }

    void Frame() { ::test::StepFrame(clock, world); }

    // Runs frames, letting real time pass for the HTTP exchanges, until the
    // condition holds or ten seconds are up.
    bool FramesUntil(const std::function<bool()>& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the limit, so one that already holds returns true without
        // running a frame, and one met in the last frame still counts.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Declaration order matters: the world takes the clock, and the asset manager takes the world
    // and the registry, so each must be constructed before its user and destroyed after it.
    engine::VirtualClock clock;
    engine::World world;
    engine::HttpPolling polling;
    engine::ComponentRegistry registry;
    engine::SceneManager assets;
    std::shared_ptr<ConnectionAddressConfiguration> address;
    NetworkConnection* connection = nullptr;
    ResponseHandler* handler = nullptr;
    RecordingPresenter* presenter = nullptr;
    TokenAuthorizer* authorizer = nullptr;
};

}  // namespace app::test
