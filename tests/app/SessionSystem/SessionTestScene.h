#pragma once
// The session services as the start scene holds them: login and session
// controllers on one object in group "SERVICES", a recording request sender in
// "NETWORK", the UI fakes in "UI", memory stores as the world's storage.

#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/SessionSystem/LoginController.h"
#include "app/SessionSystem/SessionController.h"
#include "engine/storage/MemoryStores.h"
#include "fixtures/SetField.h"
#include "fixtures/StartUpFakes.h"
#include "tests/engine/core/Harness.h"

namespace app::test {

struct SessionTestScene {
    ::test::Harness harness;
    engine::MemoryCredentialStore credentials;
    engine::MemoryKeyValueStore preferences;
    fixtures::RecordingRequestSender* sender = nullptr;
    fixtures::RecordingStartUpUi* ui = nullptr;
    LoginController* login = nullptr;
    SessionController* session = nullptr;

    SessionTestScene() {
        harness.world.Services().Set<engine::ICredentialStore>(credentials);
        harness.world.Services().Set<engine::IKeyValueStore>(preferences);
        sender = &fixtures::AddInNewGroup<fixtures::RecordingRequestSender>(harness.scene, "NETWORK");
        ui = &fixtures::AddInNewGroup<fixtures::RecordingStartUpUi>(harness.scene, "UI");
        login = &fixtures::AddInNewGroup<LoginController>(harness.scene, "SERVICES");
        engine::SceneObject& services = login->Object();
        fixtures::SetField(*login, "networkParentId", std::string("NETWORK"));
        fixtures::SetField(*login, "presentersParentId", std::string("UI"));
        session = &services.AddComponent<SessionController>();
        fixtures::SetField(*session, "servicesParentId", std::string("NETWORK"));
        fixtures::SetField(*session, "presentersParentId", std::string("UI"));
    }

    void Start() {
        harness.world.Activate(harness.scene);
        harness.Frame();
    }

    // The request `index` answered as a successful login with `token`.
    void AnswerLogin(std::size_t index, common::SessionToken token = Token(3600, 7200, "a1", "r1")) {
        ASSERT_EQ(sender->requests.at(index).Type(), RequestType::Login);
        ASSERT_TRUE(sender->Answer(index, common::LoginResponse("u1", std::move(token))));
    }

    static common::SessionToken Token(float access, float refresh, std::string accessToken,
                                      std::string refreshToken) {
        return common::SessionToken(access, refresh, std::move(refreshToken), std::move(accessToken), "Bearer");
    }

    static const common::LoginPayload* PayloadOf(const Request& request) {
        return request.Payload().Get<common::LoginPayload>();
    }
};

}  // namespace app::test
