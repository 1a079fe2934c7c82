#pragma once
// Registers the physics components under the type names scene files use:
// BoxCollider.

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
