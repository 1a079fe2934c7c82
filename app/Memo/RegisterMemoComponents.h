#pragma once
// Registers the memo game's components under their scene-file names.

#include "engine/scene/ComponentRegistry.h"

namespace app {

// MemoController, MemoSystem, Card.
void RegisterMemoComponents(engine::ComponentRegistry& registry);

}  // namespace app
