/*
 * Tests the lacking permissions as bit flags. Both notices are set on each call, so a value
 * holding both flags shows both, and a later call hides those no longer lacking.
 */
#include "app/UI/Panels/PermissionsPanel.h"

namespace app {

void PermissionsPanel::Setup(PermissionType permissionType) {
    const auto lacks = [permissionType](PermissionType permission) {
        return (static_cast<int>(permissionType) & static_cast<int>(permission)) != 0;
    };
    if (cameraInfo) cameraInfo->SetActive(lacks(PermissionType::Camera));
    if (locationInfo) locationInfo->SetActive(lacks(PermissionType::Location));
}

}  // namespace app
