#pragma once
// Watches the camera and location permissions once the version has been
// accepted: every frame it checks both, asks the system again for whatever is
// missing, tells the grant dependents when the pair becomes held and the loss
// dependents (then the permissions screen) when a held pair is lost.
//
// Collaborators, found at start: the permissions presenter
// (presentersParentId) and every grant and loss dependent
// (permissionsDependentParentId). The checker is the build's platform checker.
// Idle, checking nothing, until HandleSuccessfulValidation.

#include <memory>
#include <string>
#include <vector>

#include "app/Core/IPermissionsPresenter.h"
#include "app/Core/PermissionHandlers/PermissionsChecker.h"
#include "app/Core/PermissionsDependent/IPermissionsGrantDependent.h"
#include "app/Core/PermissionsDependent/IPermissionsLossDependent.h"
#include "app/ValidationSystem/IVersionDependent.h"
#include "engine/core/Component.h"

namespace app {

class PermissionsController final : public engine::Component, public IVersionDependent {
public:
    // Enables the per-frame checks and makes the initial notification: the
    // permissions screen when something is missing, else the grant dependents.
    // Each call notifies again.
    void HandleSuccessfulValidation() override;

    bool IsEnabled() const { return isEnabled; }

    template <class V>
    void Visit(V& v) {
        v.Field("presentersParentId", presentersParentId);
        v.Field("permissionsDependentParentId", permissionsDependentParentId);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void TellGrant();
    void TellLoss();
    PermissionsChecker& Checker();

    std::string presentersParentId;
    std::string permissionsDependentParentId;

    bool isEnabled = false;
    std::unique_ptr<PermissionsChecker> permissionsChecker;
    NullPermissionPresenter nullPermissionPresenter;
    IPermissionsPresenter* permissionsPresenter = &nullPermissionPresenter;
    std::vector<IPermissionsLossDependent*> permissionsLossDependent;
    std::vector<IPermissionsGrantDependent*> permissionsGrantDependent;
};

}  // namespace app
