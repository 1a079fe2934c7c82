#pragma once
// Registers the UI's components under the type names scene files use:
// RectTransform, Canvas, CanvasGroup, RectMask, Image, TextLabel, Button,
// InputField, ScrollRect.

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
