#pragma once
// Registers the quiz game's components under their scene-file names.

#include "engine/scene/ComponentRegistry.h"

namespace app {

// QuizController, QuizSystem.
void RegisterQuizComponents(engine::ComponentRegistry& registry);

}  // namespace app
