#pragma once
// Told that a permission held at the previous check is now missing.

namespace app {

class IPermissionsLossDependent {
public:
    virtual ~IPermissionsLossDependent() = default;
    virtual void HandlePermissionsLoss() = 0;
};

}  // namespace app
