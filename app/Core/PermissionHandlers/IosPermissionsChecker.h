#pragma once
// The iOS checker: the camera authorization, and the location-services
// switch, which the application cannot ask for (so the location request stays
// the base's no-op). Without the iOS services nothing is held.

#include "app/Core/PermissionHandlers/PermissionsChecker.h"
#include "engine/device/PhonePermissions.h"

namespace app {

class IosPermissionsChecker final : public PermissionsChecker {
public:
    explicit IosPermissionsChecker(engine::IIosPermissionServices* services) : services(services) {}

    bool HasCameraPermission() override { return services != nullptr && services->HasCameraAuthorization(); }
    bool HasLocationPermission() override { return services != nullptr && services->LocationServicesEnabled(); }
    void RequestCameraPermission() override {
        if (services != nullptr) services->RequestCameraAuthorization();
    }

private:
    engine::IIosPermissionServices* services;
};

}  // namespace app
