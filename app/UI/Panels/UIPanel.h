#pragma once
// UIPanel: the base of every full-screen panel. A panel is shown and hidden by
// fading the alpha of the canvas group on its own object; it starts hidden.
//
//   Type()          the designer-set PanelType the panel bears
//   ShowPanel()     alpha 0 → 1 over 0.3 s, taking input from the first frame
//   HidePanel()     alpha 1 → 0 over 0.3 s, taking no input from the first frame
//
// Both sequences end when their fade is over; the panels controller waits for
// them one after the other.

#include "app/UI/Data/PanelType.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/CanvasGroup.h"

namespace app {

class UIPanel : public engine::Component {
public:
    static constexpr float FadeDuration = 0.3F;

    PanelType Type() const { return type; }
    virtual engine::Sequence ShowPanel();
    virtual engine::Sequence HidePanel();

    // Scene files name a component's kind under "type", so the field is
    // spelled "panelType" there.
    template <class V>
    void Visit(V& v) {
        v.Field("panelType", type);
    }

protected:
    void Awake() override;

private:
    PanelType type = PanelType::LackingPermissions;
    engine::CanvasGroup* canvasGroup = nullptr;
};

// A panel with no behaviour of its own (tutorial, regulations, loading, the
// refused-version notice).
class PlainPanel final : public UIPanel {};

}  // namespace app
