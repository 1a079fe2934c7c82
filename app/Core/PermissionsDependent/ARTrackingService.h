#pragma once
// Runs the marker-tracking engine while both permissions are held. On a
// grant: the engine starts, the camera view (the ARCamera in the group
// cameraParentId) is enabled, and the camera focuses continuously. On a loss:
// the engine shuts down and the camera view is disabled. The engine is a world
// service; without one (no camera could be set up) nothing happens.

#include <string>

#include "app/Core/PermissionsDependent/IPermissionsGrantDependent.h"
#include "app/Core/PermissionsDependent/IPermissionsLossDependent.h"
#include "engine/core/Component.h"

namespace app {

class ARTrackingService final : public engine::Component,
                                public IPermissionsGrantDependent,
                                public IPermissionsLossDependent {
public:
    void HandlePermissionsGrant() override;
    void HandlePermissionsLoss() override;

    template <class V>
    void Visit(V& v) {
        v.Field("cameraParentId", cameraParentId);
    }

private:
    // Looked up at each change: the camera view may lie in a panel that was
    // inactive when this service started.
    void EnableCameraView(bool enabled) const;

    std::string cameraParentId;
};

}  // namespace app
