#pragma once
// Sizes its object's rectangle to what the object's layout group needs (a
// scroll view's content grows with its list), along the axes set to
// Preferred. Applied in the UI layout pass before the rectangle is resolved.

#include "common/EnumNames.h"
#include "engine/ui/UiComponent.h"

namespace engine {

enum class FitMode { Unconstrained, Preferred };

// The members by name, for scene files and messages.
constexpr auto EnumNames(FitMode) {
    return common::NameList<FitMode>({{FitMode::Unconstrained, "Unconstrained"}, {FitMode::Preferred, "Preferred"}});
}

class ContentSizeFitter final : public UiComponent {
public:
    ContentSizeFitter() : UiComponent(UiKind::Fitter, Untimed<ContentSizeFitter>()) {}

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Preferred;

    template <class V>
    void Visit(V& v) {
        v.Field("horizontalFit", horizontalFit);
        v.Field("verticalFit", verticalFit);
    }
};

}  // namespace engine
