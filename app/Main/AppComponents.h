#pragma once
// Registers every component type the application's scene files may name.

#include "engine/scene/ComponentRegistry.h"

namespace app {

void RegisterAppComponents(engine::ComponentRegistry& registry);

}  // namespace app
