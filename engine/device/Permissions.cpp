/*
 * Answers whether a permission is held by combining a revocation flag with a device check made at
 * query time.
 */
#include "engine/device/Permissions.h"

namespace engine {

DesktopPermissions::DesktopPermissions(std::function<bool()> camera, std::function<bool()> location)
    : cameraAvailable(std::move(camera)), locationAvailable(std::move(location)) {}

bool DesktopPermissions::IsGranted(DevicePermission permission) const {
    // The flag comes first, so a revoked camera is not probed; an empty std::function counts as
    // unavailable instead of throwing.
    if (permission == DevicePermission::Camera) return !cameraRevoked && cameraAvailable && cameraAvailable();
    return !locationRevoked && locationAvailable && locationAvailable();
}

void DesktopPermissions::Revoke(DevicePermission permission) {
    (permission == DevicePermission::Camera ? cameraRevoked : locationRevoked) = true;
}

void DesktopPermissions::Grant(DevicePermission permission) {
    (permission == DevicePermission::Camera ? cameraRevoked : locationRevoked) = false;
}

}  // namespace engine
