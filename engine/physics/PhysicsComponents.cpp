/*
 * Adds the box collider's factory and field handlers to the caller's registry.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) { registry.Register<BoxCollider>("BoxCollider"); }

}  // namespace engine
