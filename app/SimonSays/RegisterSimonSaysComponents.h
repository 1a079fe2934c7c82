#pragma once
// Registers the Simon Says game's components under their scene-file names.

#include "engine/scene/ComponentRegistry.h"

namespace app {

// SimonSaysController, SimonSaysSystem, SimonButton.
void RegisterSimonSaysComponents(engine::ComponentRegistry& registry);

}  // namespace app
