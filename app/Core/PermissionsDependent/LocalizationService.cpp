/*
 * Passes permission changes on to the device's location service, looked up anew each time, so a
 * service installed later is found at the next change.
 */
#include "app/Core/PermissionsDependent/LocalizationService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Location.h"

namespace app {

namespace {

// The warning is logged at each grant or loss that finds no service; the callers then do nothing.
engine::ILocationService* Location(engine::World& world) {
    auto* service = world.Services().Get<engine::ILocationService>();
    if (service == nullptr) engine::Log::Warning("No location service is installed: the position stays unknown");
    return service;
}

}  // namespace

void LocalizationService::HandlePermissionsGrant() {
    if (auto* location = Location(World())) location->Start({DesiredAccuracyInMeters, UpdateDistanceInMeters});
}

void LocalizationService::HandlePermissionsLoss() {
    if (auto* location = Location(World())) location->Stop();
}

}  // namespace app
