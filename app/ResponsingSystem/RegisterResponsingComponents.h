#pragma once
// Registers the network subsystem's components under their scene-file names.

#include "engine/scene/ComponentRegistry.h"

namespace app {

// NetworkConnection, ResponseHandler, GamesMocker, LoginMocker,
// RewardsMocker and ErrorMocker.
void RegisterNetworkComponents(engine::ComponentRegistry& registry);

}  // namespace app
