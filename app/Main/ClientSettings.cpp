/*
 * Gathers four groups of settings into one table; moving a call moves that group's flags in the
 * help listing.
 */
#include "app/Main/ClientSettings.h"

#include "app/NetworkSystem/NetworkSettings.h"
#include "engine/device/DeviceServices.h"
#include "engine/front/FrontSettings.h"
#include "engine/storage/StorageServices.h"

namespace app {

void RegisterClientSettings(engine::SettingsTable& table) {
    engine::RegisterFrontSettings(table);
    engine::RegisterStorageSettings(table);
    engine::RegisterDeviceSettings(table);
    RegisterNetworkSettings(table);
}

}  // namespace app
