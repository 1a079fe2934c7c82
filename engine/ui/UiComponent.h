#pragma once
// The common base of the UI's own components, so that the layout pass
// learns what an object holds with one cast per component.

#include "engine/core/Component.h"

namespace engine {

enum class UiKind { Rect, Group, Mask, Canvas, Graphic, Selectable, Scroll, Layout, Fitter };

class UiComponent : public Component {
public:
    UiKind Kind() const { return kind; }

protected:
    explicit UiComponent(UiKind k) : kind(k) {}

private:
    UiKind kind;
};

}  // namespace engine
