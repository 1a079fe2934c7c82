/*
 * Lets a drive script play the device's surroundings: where it is, which permissions the user has
 * granted and which markers the synthetic camera shows. Each command checks its arguments in full
 * before it touches the device, so a refused command returns an error and changes nothing. The
 * devices reading is added alongside, so a script can see what its changes led to.
 */
#include "app/Main/DeviceDriveCommands.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/Main/ClientDriveReadings.h"
#include "engine/ar/MarkerGeometry.h"

namespace app {
namespace {

// Both bounds are allowed: latitude 90 passes, 90.5 does not. A missing number leaves `out` as it
// was, but an out-of-range one is still written to it, so callers must not use `out` after false.
bool Number(const engine::DriveArguments& command, const char* key, double min, double max, double& out) {
    const auto number = command.Number(key);
    if (!number) return false;
    out = *number;
    return std::isfinite(out) && out >= min && out <= max;
}

}  // namespace

void AddDeviceDriveCommands(engine::DriveSession& session, engine::DesktopDevice& device,
                            engine::SyntheticCameraSource* synthetic, const engine::IMarkerTracking* tracking) {
    AddDevicesReading(session, *device.permissions, *device.location, tracking);

    session.AddCommand("position", [&device](const engine::DriveArguments& command) -> engine::Result<void> {
        double latitude = 0;
        double longitude = 0;
        if (!Number(command, "latitude", -90, 90, latitude) || !Number(command, "longitude", -180, 180, longitude)) {
            return engine::Error("position needs latitude (-90..90) and longitude (-180..180) in degrees");
        }
        device.location->SetFixedPosition(latitude, longitude);
        return engine::Success();
    });

    session.AddCommand("permission", [&device](const engine::DriveArguments& command) -> engine::Result<void> {
        const std::string name = command.Text("name").value_or("");
        const auto granted = command.Flag("granted");
        // Tests whether the flag was given, not its value: granted false is a valid request to
        // revoke, while leaving it out is an error.
        if ((name != "camera" && name != "location") || !granted) {
            return engine::Error("permission needs name (camera or location) and granted (true or false)");
        }
        // The check above let only two names through, so anything but camera is location here.
        const auto permission = name == "camera" ? engine::DevicePermission::Camera : engine::DevicePermission::Location;
        if (*granted) {
            device.permissions->Grant(permission);
        } else {
            device.permissions->Revoke(permission);
        }
        return engine::Success();
    });

    session.AddCommand("markers", [synthetic](const engine::DriveArguments& command) -> engine::Result<void> {
        // There is no synthetic source when another camera is in use, and a real picture cannot
        // have markers placed in it.
        if (synthetic == nullptr) return engine::Error("markers need the synthetic camera (--camera synthetic)");
        const auto list = command.List("markers");
        if (!list) return engine::Error("markers needs a list of markers");
        // Placements are collected first and handed over together, so one bad marker in the list
        // leaves the camera's current markers alone.
        std::vector<engine::MarkerPlacement> placements;
        for (const auto& marker : *list) {
            if (!marker.IsObject()) return engine::Error("each marker is an object");
            double id = 0;
            double x = 0;
            double y = 0;
            double size = 0;
            double rotation = 0;
            // The ID arrives as a double, so wholeness is tested separately: 12.5 is within range
            // but differs from its floor, 12, and is refused. This also makes the later cast to
            // int exact.
            if (!Number(marker, "id", 0, 586, id) || id != std::floor(id) || !Number(marker, "x", -1e5, 1e5, x) ||
                !Number(marker, "y", -1e5, 1e5, y) || !Number(marker, "size", 1, 1e5, size)) {
                return engine::Error("each marker needs a whole id (0..586), x, y and size in frame pixels");
            }
            // Rotation may be left out and then stays 0; if present, it must be valid.
            if (marker.Has("rotation") && !Number(marker, "rotation", -360, 360, rotation)) {
                return engine::Error("rotation is in degrees (-360..360)");
            }
            placements.push_back({static_cast<int>(id), engine::SquareQuad({x, y}, size, rotation)});
        }
        synthetic->SetMarkers(std::move(placements));
        return engine::Success();
    });
}

}  // namespace app
