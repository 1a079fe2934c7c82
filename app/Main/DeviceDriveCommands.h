#pragma once
// Drive-protocol commands that move the desktop's device services, so that
// scripts and end-to-end tests can play what a phone's user does by walking
// and pointing:
//
//   {"cmd":"position","latitude":52.23,"longitude":21.01}   move the device
//   {"cmd":"permission","name":"camera","granted":false}    revoke or grant
//   {"cmd":"markers","markers":[{"id":0,"x":640,"y":360,"size":200,"rotation":0}]}
//                                                            what the synthetic camera films
//   {"cmd":"devices"}   (ClientDriveReadings.h)

#include "engine/ar/IMarkerTracking.h"
#include "engine/ar/SyntheticCameraSource.h"
#include "engine/device/DesktopDevice.h"
#include "engine/front/DriveSession.h"

namespace app {

// `synthetic` may be null (another camera is in use): "markers" is then refused.
// `tracking` may be null (no camera could be set up): it never runs then.
void AddDeviceDriveCommands(engine::DriveSession& session, engine::DesktopDevice& device,
                            engine::SyntheticCameraSource* synthetic, const engine::IMarkerTracking* tracking);

}  // namespace app
