#pragma once
// Registers the interface's panels, their tiles and the panels controller under their scene-file names.

#include "engine/scene/ComponentRegistry.h"

namespace app {

void RegisterPanels(engine::ComponentRegistry& registry);

}  // namespace app
