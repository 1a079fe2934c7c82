#pragma once
// ARPanel: the camera view. Marker sightings count only while it is fully
// shown: it raises OnARToggleRequired(true) once its fade-in has ended and
// OnARToggleRequired(false) as its fade-out begins.

#include "app/UI/Panels/UIPanel.h"
#include "engine/core/Event.h"

namespace app {

class ARPanel final : public UIPanel {
public:
    engine::Event<bool>& OnARToggleRequired() { return arToggleRequired; }

    engine::Sequence ShowPanel() override;
    engine::Sequence HidePanel() override;

private:
    engine::Event<bool> arToggleRequired;
};

}  // namespace app
