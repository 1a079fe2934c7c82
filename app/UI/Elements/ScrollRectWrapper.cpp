/*
 * Puts a scroll view at its top-left end once, when it starts; without a sibling ScrollRect it
 * does nothing.
 */
#include "app/UI/Elements/ScrollRectWrapper.h"

#include "app/UI/Utils/SiblingComponent.h"
#include "engine/ui/ScrollRect.h"

namespace app {

void ScrollRectWrapper::Start() {
    if (auto* scrollRect = SiblingComponent<engine::ScrollRect>(*this)) scrollRect->SetNormalizedPosition({0, 1});
}

}  // namespace app
