#include "app/UI/Elements/Background.h"

#include <array>
#include <stdexcept>

#include "engine/ui/Tweens.h"

namespace app {
namespace {

// One layer's fade: its target alpha and whether it lands at once.
struct LayerFade {
    float to;
    bool atOnce;
};

// Columns in the order the fades start: solid colour, default, play mode,
// solid backing, game mode, camera frame.
using BackgroundFades = std::array<LayerFade, 6>;

BackgroundFades FadesFor(BackgroundType type) {
    constexpr LayerFade Out{0, false};
    constexpr LayerFade In{1, false};
    constexpr LayerFade OutNow{0, true};
    constexpr LayerFade InNow{1, true};
    switch (type) {
    case BackgroundType::None: return {Out, Out, Out, OutNow, Out, Out};
    case BackgroundType::Default: return {In, In, Out, InNow, Out, Out};
    case BackgroundType::Playmode: return {InNow, Out, In, InNow, Out, Out};
    case BackgroundType::AR: return {Out, Out, Out, In, Out, In};
    case BackgroundType::GameMode: return {In, Out, Out, InNow, In, Out};
    }
    throw std::out_of_range("type");
}

float Duration(LayerFade fade) { return fade.atOnce ? 0.0F : Background::CrossFadeDuration; }

}  // namespace

void Background::SwitchBackground(BackgroundType type) {
    const BackgroundFades fades = FadesFor(type);
    if (solidColorBackground) engine::FadeColorAlpha(*solidColorBackground, fades[0].to, Duration(fades[0]));
    engine::CanvasGroup* const groups[] = {defaultBackgroundParent.Get(), playmodeBackgroundParent.Get(),
                                           solidBackgroundParent.Get(), gameModeBackgroundParent.Get(),
                                           cameraFrameParent.Get()};
    for (std::size_t i = 0; i < 5; ++i) {
        if (groups[i]) engine::FadeAlpha(*groups[i], fades[i + 1].to, Duration(fades[i + 1]));
    }
}

}  // namespace app
