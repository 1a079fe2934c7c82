/*
 * Switches marker tracking and the camera view together as permissions come and go. The view is
 * switched even when no tracking service is installed.
 */
#include "app/Core/PermissionsDependent/ARTrackingService.h"

#include "app/ReferencesSystem/ReferencesProvider.h"
#include "engine/ar/ARCamera.h"
#include "engine/ar/IMarkerTracking.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

void ARTrackingService::HandlePermissionsGrant() {
    auto* tracking = World().Services().Get<engine::IMarkerTracking>();
    // A failed start is only logged; the view is still enabled below.
    if (tracking != nullptr && !tracking->Initialize()) {
        engine::Log::Warning("The marker-tracking engine did not start: no camera frames can be read");
    }
    EnableCameraView(true);
    if (tracking != nullptr) tracking->SetContinuousAutoFocus(true);
}

void ARTrackingService::HandlePermissionsLoss() {
    // The engine shuts down before its view is disabled, the reverse of the grant.
    if (auto* tracking = World().Services().Get<engine::IMarkerTracking>()) tracking->Shutdown();
    EnableCameraView(false);
}

void ARTrackingService::EnableCameraView(bool enabled) const {
    // Without a camera in the group the change is skipped.
    if (auto* camera = ReferencesProvider::FindReferenceInChildren<engine::ARCamera>(cameraParentId)) {
        camera->SetEnabled(enabled);
    }
}

}  // namespace app
