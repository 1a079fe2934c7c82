#pragma once
// What both front ends add to the drive protocol (docs/drive.md) beside the
// engine's own commands, read from the application's state:
//
//   {"cmd":"wait","until":"noRequestPending"}   no request to the game server waiting or in flight
//   {"cmd":"wait","until":"signedIn"}           the session holds an access token
//   {"cmd":"camera"}    -> "frame": the number of the camera frame last analysed (0 before the first),
//                          "markers": the IDs found in it, separated by spaces
//   {"cmd":"devices"}   -> "permissions": {"camera","location"}, "running": {"tracking","location"}
//                          what the phone would show in its settings and status bar

#include "engine/ar/IMarkerTracking.h"
#include "engine/core/World.h"
#include "engine/device/Location.h"
#include "engine/device/Permissions.h"
#include "engine/front/DriveSession.h"

namespace app {

// `world` must outlive the session.
void AddClientConditions(engine::DriveSession& session, engine::World& world);
// `tracking` may be null (no camera could be set up): the reading then stays at frame 0.
void AddCameraReading(engine::DriveSession& session, const engine::IMarkerTracking* tracking);
// All must outlive the session; `tracking` may be null (it never runs then).
void AddDevicesReading(engine::DriveSession& session, const engine::IDevicePermissions& permissions,
                       const engine::ILocationService& location, const engine::IMarkerTracking* tracking);

}  // namespace app
