#pragma once
// Background: the layers behind every panel, cross-faded by the panel being
// switched to. SwitchBackground starts all five fades at once and waits for
// none; a new switch replaces fades still running on a layer.
//
// Layers, designer-set: a solid-colour image (its colour alpha is faded) and
// four canvas groups — the calm default landscape, the livelier play-mode
// one, the game-mode one and a solid backing.

#include "engine/core/Ref.h"
#include "app/UI/Data/BackgroundType.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace app {

class Background final : public engine::Component {
public:
    static constexpr float CrossFadeDuration = 1.0F;

    // Throws std::out_of_range naming "type" for a value outside the five.
    void SwitchBackground(BackgroundType type);

    template <class V>
    void Visit(V& v) {
        v.Field("solidColorBackground", solidColorBackground);
        v.Field("defaultBackgroundParent", defaultBackgroundParent);
        v.Field("playmodeBackgroundParent", playmodeBackgroundParent);
        v.Field("gameModeBackgroundParent", gameModeBackgroundParent);
        v.Field("solidBackgroundParent", solidBackgroundParent);
        v.Field("cameraFrameParent", cameraFrameParent);
    }

private:
    engine::Ref<engine::Image> solidColorBackground;
    engine::Ref<engine::CanvasGroup> defaultBackgroundParent;
    engine::Ref<engine::CanvasGroup> playmodeBackgroundParent;
    engine::Ref<engine::CanvasGroup> gameModeBackgroundParent;
    engine::Ref<engine::CanvasGroup> solidBackgroundParent;
    engine::Ref<engine::CanvasGroup> cameraFrameParent;
};

}  // namespace app
