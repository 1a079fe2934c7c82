#pragma once
// PermissionsChecker: what the permissions controller asks every frame, and
// the base of the platform checkers. The base holds both permissions and asks
// for nothing; a platform overrides the four operations.
//
//   Check()                  refreshes what is missing and whether the pair
//                            was just granted or just lost
//   RequestPermissions()     asks for each missing one, camera first, each
//                            tested afresh
//   GetLackingPermissionType(), AreGranted(), HaveBeenGranted(), HaveBeenLost()
//
// The first Check() that finds nothing missing counts as a grant.

#include "app/Core/PermissionType.h"

namespace app {

class PermissionsChecker {
public:
    virtual ~PermissionsChecker() = default;

    void Check();
    void RequestPermissions();
    PermissionType GetLackingPermissionType() const { return lackingPermissions; }

    bool AreGranted() const { return lackingPermissions == PermissionType::None; }
    bool HaveBeenGranted() const { return haveBeenGranted; }
    bool HaveBeenLost() const { return haveBeenLost; }

    virtual bool HasCameraPermission() { return true; }
    virtual bool HasLocationPermission() { return true; }
    virtual void RequestCameraPermission() {}
    virtual void RequestLocationPermission() {}

private:
    bool wereGranted = false;
    PermissionType lackingPermissions = PermissionType::None;
    bool haveBeenGranted = false;
    bool haveBeenLost = false;
};

}  // namespace app
