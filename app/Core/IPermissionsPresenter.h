#pragma once
// Shows the permissions screen for what is missing; the lookup default does
// nothing.

#include "app/Core/PermissionType.h"

namespace app {

class IPermissionsPresenter {
public:
    virtual ~IPermissionsPresenter() = default;
    virtual void PresentLackingPermissions(PermissionType lackingPermissions) = 0;
};

class NullPermissionPresenter final : public IPermissionsPresenter {
public:
    void PresentLackingPermissions(PermissionType) override {}
};

}  // namespace app
