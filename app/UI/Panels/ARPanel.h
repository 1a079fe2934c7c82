#pragma once
// ARPanel: the camera view. Marker sightings count only while it is fully
// shown: it raises OnARToggleRequired(true) once its fade-in has ended and
// OnARToggleRequired(false) as its fade-out begins.

#include "app/AR/IARToggle.h"
#include "app/UI/Panels/UIPanel.h"

namespace app {

class ARPanel final : public UIPanel, public IARToggle {
public:
    ARToggleRequiredEvent& OnARToggleRequired() override { return arToggleRequired; }

    engine::Sequence ShowPanel() override;
    engine::Sequence HidePanel() override;

private:
    ARToggleRequiredEvent arToggleRequired;
};

}  // namespace app
