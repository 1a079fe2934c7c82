#pragma once
// The common base of the UI's own components, so that the layout pass
// learns what an object holds from two tags, with no cast.

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

enum class UiKind { Rect, Group, Mask, Canvas, Graphic, Selectable, Scroll, Layout, Fitter };

class UiComponent : public Component {
public:
    static constexpr std::uint8_t Family = 1;
    UiKind Kind() const { return kind; }

    // The component as a UI component, or nullptr when it is of no UI kind.
    static UiComponent* Of(Component& component) {
        return component.FamilyTag() == Family ? static_cast<UiComponent*>(&component) : nullptr;
    }

protected:
    explicit UiComponent(UiKind k, Ticks ticks = Ticks::Yes) : Component(Family, ticks), kind(k) {}

private:
    UiKind kind;
};

}  // namespace engine
