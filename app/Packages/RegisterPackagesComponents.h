#pragma once
// Registers the Catch the package game's components under their scene-file names.

#include "engine/scene/ComponentRegistry.h"

namespace app {

// PackagesController, PackagesSystem, PackagesSpawner, Package, KillingFloor.
void RegisterPackagesComponents(engine::ComponentRegistry& registry);

}  // namespace app
