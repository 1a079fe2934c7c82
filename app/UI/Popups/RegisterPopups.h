#pragma once
// Registers the interface's popups under their scene-file names.

#include "engine/scene/ComponentRegistry.h"

namespace app {

void RegisterPopups(engine::ComponentRegistry& registry);

}  // namespace app
