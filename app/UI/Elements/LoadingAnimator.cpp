/*
 * Runs one endless coroutine that fills and empties the sibling Image; it starts only when that
 * Image exists, so Show needs no null check.
 */
#include "app/UI/Elements/LoadingAnimator.h"

#include <cmath>

#include "app/UI/Utils/SiblingComponent.h"
#include "engine/ui/Easing.h"
#include "engine/ui/Image.h"

namespace app {

void LoadingAnimator::Start() {
    image = SiblingComponent<engine::Image>(*this);
    if (image == nullptr) return;
    StartSequence(Animate());
}

// A strength above 1 keeps the fill low for longer: amount 0.5 at strength 2 shows 0.25.
void LoadingAnimator::Show(float amount) { image->SetFillAmount(std::pow(amount, animationStrength)); }

engine::Sequence LoadingAnimator::Animate() {
    for (;;) {
        image->fillDirection = engine::FillDirection::Clockwise;
        for (float v = 0; v < 1;) {
            // Stepping before showing lets the last frame land on full: steps of 0.4 give 0.4,
            // 0.8, 1.2, and 1.2 is eased to 1.
            v += Time().deltaTime * animationSpeed;
            Show(engine::Evaluate(engine::Ease::InOut, v));
            co_await engine::NextFrame();
        }
        co_await engine::WaitSeconds(animationDelay);

        image->fillDirection = engine::FillDirection::CounterClockwise;
        for (float v = 1; v > 0;) {
            v -= Time().deltaTime * animationSpeed;
            Show(1 - engine::Evaluate(engine::Ease::InOut, 1 - v));
            co_await engine::NextFrame();
        }
        co_await engine::WaitSeconds(animationDelay);
    }
}

}  // namespace app
