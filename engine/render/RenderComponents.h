#pragma once
// Registers the world-drawing components under the type names scene files
// use: Camera, SpriteRenderer, MeshRenderer.

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
