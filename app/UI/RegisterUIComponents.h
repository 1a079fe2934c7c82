#pragma once
// Registers the user interface's panels, popups and elements under the type
// names the interface scene uses (the class names).

#include "engine/scene/ComponentRegistry.h"

namespace app {

void RegisterUIComponents(engine::ComponentRegistry& registry);

}  // namespace app
