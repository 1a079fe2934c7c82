/*
 * Ties the AR toggle to the panel's fades: co_await holds back the true signal until the base
 * fade-in has ended.
 */
#include "app/UI/Panels/ARPanel.h"

namespace app {

engine::Sequence ARPanel::ShowPanel() {
    co_await UIPanel::ShowPanel();
    arToggleRequired.Raise(true);
}

engine::Sequence ARPanel::HidePanel() {
    // Raised before the fade is awaited, so sightings stop counting while the panel is still
    // visible.
    arToggleRequired.Raise(false);
    co_await UIPanel::HidePanel();
}

}  // namespace app
