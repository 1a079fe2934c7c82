#pragma once
// Runs the device's location service while both permissions are held: started
// on a grant with the default settings (10 m accuracy, 10 m update distance),
// stopped on a loss. The location service is a world service.

#include "app/Core/PermissionsDependent/IPermissionsGrantDependent.h"
#include "app/Core/PermissionsDependent/IPermissionsLossDependent.h"
#include "engine/core/Component.h"

namespace app {

class LocalizationService final : public engine::Component,
                                  public IPermissionsGrantDependent,
                                  public IPermissionsLossDependent {
public:
    static constexpr double DesiredAccuracyInMeters = 10;
    static constexpr double UpdateDistanceInMeters = 10;

    void HandlePermissionsGrant() override;
    void HandlePermissionsLoss() override;
};

}  // namespace app
