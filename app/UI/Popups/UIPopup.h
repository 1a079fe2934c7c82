#pragma once
// UIPopup: the base of every popup. A popup appears and disappears at once,
// with no fade, by switching the canvas group on its own object fully on or
// off; it starts hidden.

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace app {

class UIPopup : public engine::Component {
public:
    void Enable();
    void Disable();
    bool Shown() const { return canvasGroup && canvasGroup->alpha > 0; }

    template <class V>
    void Visit(V&) {}

protected:
    void Awake() override;

private:
    void SetShown(bool shown);

    engine::CanvasGroup* canvasGroup = nullptr;
};

}  // namespace app
