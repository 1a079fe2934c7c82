/*
 * Connects each UI component class to the string that selects it when a scene is read.
 */
#include "engine/ui/UiComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteField.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextScroller.h"

namespace engine {

// The strings are part of the scene file format: changing one breaks the files that use it, while
// a class can be renamed freely if its string stays. A new component needs its own line here.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<RectMask>("RectMask");
    registry.Register<Image>("Image");
    registry.Register<TextLabel>("TextLabel");
    registry.Register<Button>("Button");
    registry.Register<InputField>("InputField");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<LayoutGroup>("LayoutGroup");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
    registry.Register<TextScroller>("TextScroller");
}

}  // namespace engine
