#pragma once
// The Android checker: the camera and fine-location runtime permissions, the
// system dialog for each missing one. Without the runtime-permission service
// (no Android bindings in this build) nothing is held and nothing can be asked.

#include "app/Core/PermissionHandlers/PermissionsChecker.h"
#include "engine/device/PhonePermissions.h"

namespace app {

class AndroidPermissionsChecker final : public PermissionsChecker {
public:
    static constexpr const char* CameraPermission = "android.permission.CAMERA";
    static constexpr const char* FineLocationPermission = "android.permission.ACCESS_FINE_LOCATION";

    explicit AndroidPermissionsChecker(engine::IAndroidRuntimePermissions* permissions) : permissions(permissions) {}

    bool HasCameraPermission() override { return Has(CameraPermission); }
    bool HasLocationPermission() override { return Has(FineLocationPermission); }
    void RequestCameraPermission() override { Ask(CameraPermission); }
    void RequestLocationPermission() override { Ask(FineLocationPermission); }

private:
    bool Has(const char* permission) const {
        return permissions != nullptr && permissions->HasUserAuthorizedPermission(permission);
    }
    void Ask(const char* permission) {
        if (permissions != nullptr) permissions->RequestUserPermission(permission);
    }

    engine::IAndroidRuntimePermissions* permissions;
};

}  // namespace app
