#pragma once
// Recording stand-ins for the UI the start-up road talks to, behind the same
// interfaces the real ones implement (the request sender's is
// RecordingRequestSender.h):
//
//   RecordingStartUpUi       every presenter and form of the version check,
//                            permissions, login, session and AR toggle; calls
//                            go into `journal` in order, and the Raise...
//                            helpers play the user
//
// It is a component, so a test puts it into a reference group as the
// scenes would, for instance with AddInNewGroup.

#include <string>
#include <utility>
#include <vector>

#include "app/AR/IARToggle.h"
#include "app/Core/IPermissionsPresenter.h"
#include "app/NetworkSystem/Interfaces/ISessionPresenter.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/SessionSystem/ILoginForm.h"
#include "app/SessionSystem/ILoginPresenter.h"
#include "app/SessionSystem/ILogoutForm.h"
#include "app/ValidationSystem/IInvalidVersionPresenter.h"
#include "app/ValidationSystem/IValidationRequester.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "tests/support/RecordingRequestSender.h"

namespace test_support {

// A new root object of `scene` named after `groupId`, made a reference group
// of that ID, holding a new T.
template <class T, class... Args>
T& AddInNewGroup(engine::Scene& scene, const std::string& groupId, Args&&... args) {
    engine::SceneObject& object = scene.CreateRoot(groupId);
    object.AddComponent<app::ReferencesParent>(groupId);
    return object.AddComponent<T>(std::forward<Args>(args)...);
}

class RecordingStartUpUi final : public engine::Component,
                                 public app::IInvalidVersionPresenter,
                                 public app::IValidationRequester,
                                 public app::IPermissionsPresenter,
                                 public app::ILoginPresenter,
                                 public app::ILoginForm,
                                 public app::ILogoutForm,
                                 public app::ISessionPresenter,
                                 public app::IARToggle {
public:
    void PresentInvalidVersion() override { journal.emplace_back("invalid version"); }
    void PresentLackingPermissions(app::PermissionType lacking) override {
        journal.push_back("lacking " + std::to_string(static_cast<int>(lacking)));
    }
    void PresentLoginForm() override { journal.emplace_back("login form"); }
    void PresentSuccessfulLogin() override { journal.emplace_back("main menu"); }
    void SetupSessionExpiration(app::SessionAcceptCallback callback) override {
        journal.emplace_back("expiration set up");
        acceptExpiration = std::move(callback);
    }
    void PresentSessionExpiration() override { journal.emplace_back("session expired"); }

    app::ValidationRequiredView& OnValidationRequired() override { return validationRequired; }
    app::LoginTriggeredView& OnLoginTriggered() override { return loginTriggered; }
    app::LogOutRequiredView& OnLogOutRequired() override { return logOutRequired; }
    app::ARToggleRequiredView& OnARToggleRequired() override { return arToggleRequired; }

    void RaiseValidationRequired() { validationRequired.Raise(); }
    void SubmitLogin(std::string login, std::string password) {
        loginTriggered.Raise(common::LoginPayload(std::move(login), std::move(password)));
    }
    void RaiseLogOut() { logOutRequired.Raise(); }
    void ShowARView(bool shown) { arToggleRequired.Raise(shown); }

    std::vector<std::string> journal;
    app::SessionAcceptCallback acceptExpiration;

private:
    app::ValidationRequiredEvent validationRequired;
    app::LoginTriggeredEvent loginTriggered;
    app::LogOutRequiredEvent logOutRequired;
    app::ARToggleRequiredEvent arToggleRequired;
};

}  // namespace test_support
