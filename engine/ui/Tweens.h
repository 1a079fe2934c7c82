#pragma once
// Fades, awaitable from sequences:
//
//   co_await FadeAlpha(group, 1, 0.3F);          a canvas group's alpha
//   co_await FadeColorAlpha(image, 0, 1.0F);     a graphic colour's alpha
//   FadeAlpha(group, 0, 0.3F);                   started, not waited for
//
// Each starts from the present value, eases in-out by default and ends on
// the target exactly; a duration of 0 lands at once. A new fade of the same
// value replaces a running one. Fades run on the world's TweenRunner and go
// on when the sequence that started them stops; a destroyed target ends them.

#include "engine/core/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TweenRunner.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(const TweenRunner* runner, TweenId id) : runner(runner), id(id) {}

    bool Running() const { return runner && runner->IsRunning(id); }
    // Waiting for a finished tween resumes at once.
    WaitUntil operator co_await() const {
        return WaitUntil([runner = runner, id = id] { return !runner || !runner->IsRunning(id); });
    }

private:
    const TweenRunner* runner = nullptr;
    TweenId id = 0;
};

TweenHandle FadeAlpha(CanvasGroup& group, float to, float duration, Ease ease = Ease::InOut);
TweenHandle FadeColorAlpha(Graphic& graphic, float to, float duration, Ease ease = Ease::InOut);

}  // namespace engine
