#pragma once
// Told that the camera and location permissions are now both held: at the
// first check after an accepted version that finds them, and at every check
// that finds them again after a loss.

namespace app {

class IPermissionsGrantDependent {
public:
    virtual ~IPermissionsGrantDependent() = default;
    virtual void HandlePermissionsGrant() = 0;
};

}  // namespace app
