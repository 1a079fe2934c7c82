#pragma once
// The network settings of the client.
//
//   RegisterNetworkSettings(table)        --server URL (network.server)
//   ServerAddressOverrideFrom(settings)   the address to install as a world
//                                         service, when the user gave one
//
// Without the setting the designer-set address configuration applies, with
// its primary and backup addresses.

#include <optional>

#include "app/NetworkSystem/Data/ServerAddressOverride.h"
#include "engine/settings/Settings.h"

namespace app {

void RegisterNetworkSettings(engine::SettingsTable& table);

std::optional<ServerAddressOverride> ServerAddressOverrideFrom(const engine::Settings& settings);

}  // namespace app
