#pragma once
// A copy of a scene object and its subtree, made from the originals' field
// lists directly (engine/core/FieldCopy.h), as templates and prefabs are
// copied while a screen or a game runs.

#include "engine/core/Result.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// The copy of `original` as the last child of `parent`, with the original's
// names, layers and active flags. Fields that refer into the original's
// subtree refer to the copy's counterparts; other references and assets are
// shared. The copy wakes (if active) only once all its fields are set.
// Refused, with nothing made, when a component of the subtree has no
// registered type or `parent` already has a child of the original's name.
Result<SceneObject*> CopySubtree(const SceneObject& original, SceneObject& parent, const ComponentRegistry& registry);

}  // namespace engine
