/*
 * Gives a drive session conditions to wait on and readings to print, each a callback that looks at
 * the application's state when the session asks. The callbacks keep references and pointers, not
 * copies. Conditions look their component up afresh each time, so it may appear or go while a
 * script is waiting.
 */
#include "app/Main/ClientDriveReadings.h"

#include <string>

#include "app/NetworkSystem/NetworkConnection.h"
#include "app/SessionSystem/SessionController.h"

namespace app {

void AddClientConditions(engine::DriveSession& session, engine::World& world) {
    session.AddCondition("noRequestPending", [&world] {
        const auto* connection = world.FindComponent<NetworkConnection>();
        // A missing connection counts as idle, so the wait ends at once in a scene without one.
        return connection == nullptr || connection->PendingRequests() == 0;
    });
    session.AddCondition("signedIn", [&world] {
        const auto* signedIn = world.FindComponent<SessionController>();
        // Here a missing controller means not signed in, so the wait goes on until one exists and
        // holds a token.
        return signedIn != nullptr && !signedIn->CurrentSessionToken().AccessToken().empty();
    });
}

void AddCameraReading(engine::DriveSession& session, const engine::IMarkerTracking* tracking) {
    // Read after every frame, this lines up the camera frame a marker entered
    // with the frame its popup appeared in.
    session.AddReading("camera", [tracking] {
        const auto frame = tracking != nullptr ? tracking->LatestFrame() : nullptr;
        std::string ids;
        if (frame) {
            // Markers are listed only once a frame exists; IDs 3 and 17 give "3 17", with no
            // leading space.
            for (const engine::MarkerDetection& marker : tracking->MarkersInView()) {
                ids += (ids.empty() ? "" : " ") + std::to_string(marker.id);
            }
        }
        return engine::DriveReading()
            .Set("frame", static_cast<double>(frame ? frame->sequence : 0))
            .Set("markers", ids);
    });
}

void AddDevicesReading(engine::DriveSession& session, const engine::IDevicePermissions& permissions,
                       const engine::ILocationService& location, const engine::IMarkerTracking* tracking) {
    session.AddReading("devices", [&permissions, &location, tracking] {
        // The dot in a name groups the values: permissions.camera comes out as "camera" inside
        // "permissions".
        return engine::DriveReading()
            .Set("permissions.camera", permissions.IsGranted(engine::DevicePermission::Camera))
            .Set("permissions.location", permissions.IsGranted(engine::DevicePermission::Location))
            .Set("running.tracking", tracking != nullptr && tracking->IsRunning())
            .Set("running.location", location.IsRunning());
    });
}

}  // namespace app
