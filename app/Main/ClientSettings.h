#pragma once
// Every setting and flag of the client, in the order --help lists them.

#include "engine/settings/SettingsTable.h"

namespace app {

void RegisterClientSettings(engine::SettingsTable& table);

}  // namespace app
