/*
 * Both fades go through one helper that hands the world's TweenRunner a pointer to the target's
 * alpha. That address is also the tween's key, so fades of the same float replace each other.
 */
#include "engine/ui/Tweens.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TweenHandle Fade(Component& target, float& value, float to, float duration, Ease ease) {
    TweenRunner* runner = target.Object().World().Services().Get<TweenRunner>();
    if (!runner) {
        // No UI system composed (a bare test world): nothing would advance it.
        value = to;
        return {};
    }
    // The slot points into the component, so the runner checks this reference before writing and
    // drops the tween once the target is gone.
    const Ref<Component> alive = &target;
    float* slot = &value;
    const TweenId id = runner->Start({slot, value, to, duration, ease, [slot](float v) { *slot = v; },
                                      [alive] { return static_cast<bool>(alive); }});
    return {runner, id};
}

}  // namespace

TweenHandle FadeAlpha(CanvasGroup& group, float to, float duration, Ease ease) {
    return Fade(group, group.alpha, to, duration, ease);
}

TweenHandle FadeColorAlpha(Graphic& graphic, float to, float duration, Ease ease) {
    return Fade(graphic, graphic.color.a, to, duration, ease);
}

}  // namespace engine
