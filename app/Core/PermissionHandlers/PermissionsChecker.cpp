/*
 * Compares each poll of the two permissions with the one before, so that a grant or a loss shows
 * for a single Check().
 */
#include "app/Core/PermissionHandlers/PermissionsChecker.h"

namespace app {

void PermissionsChecker::Check() {
    lackingPermissions = PermissionType::None;
    if (!HasCameraPermission()) lackingPermissions |= PermissionType::Camera;
    if (!HasLocationPermission()) lackingPermissions |= PermissionType::Location;
    // wereGranted still holds the previous result here and must be updated last. Held, held,
    // missing gives granted, nothing, lost.
    if (wereGranted) {
        haveBeenGranted = false;
        haveBeenLost = !AreGranted();
    } else {
        haveBeenGranted = AreGranted();
        haveBeenLost = false;
    }
    wereGranted = AreGranted();
}

void PermissionsChecker::RequestPermissions() {
    if (!HasCameraPermission()) RequestCameraPermission();
    if (!HasLocationPermission()) RequestLocationPermission();
}

}  // namespace app
