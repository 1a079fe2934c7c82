#pragma once
// The desktop checker, on the device's permissions: held while the camera can
// be opened and a location provider is configured, unless revoked (settings or
// the drive protocol). Without device permissions nothing is held.

#include "app/Core/PermissionHandlers/PermissionsChecker.h"
#include "engine/device/Permissions.h"

namespace app {

class DesktopPermissionsChecker final : public PermissionsChecker {
public:
    explicit DesktopPermissionsChecker(engine::IDevicePermissions* permissions) : permissions(permissions) {}

    bool HasCameraPermission() override { return Has(engine::DevicePermission::Camera); }
    bool HasLocationPermission() override { return Has(engine::DevicePermission::Location); }
    void RequestCameraPermission() override { Ask(engine::DevicePermission::Camera); }
    void RequestLocationPermission() override { Ask(engine::DevicePermission::Location); }

private:
    bool Has(engine::DevicePermission permission) const {
        return permissions != nullptr && permissions->IsGranted(permission);
    }
    void Ask(engine::DevicePermission permission) {
        if (permissions != nullptr) permissions->Request(permission);
    }

    engine::IDevicePermissions* permissions;
};

}  // namespace app
