/*
 * Counts the launch window down by frame time; hasTimedOut alone marks both stopped and expired,
 * and Tick then does nothing.
 */
#include "app/Games/Timer.h"

#include <cstdint>

namespace app {

void Timer::Start() {
    secondsLeft = SecondsToCountDown;
    hasTimedOut = false;
}

void Timer::Stop() { hasTimedOut = true; }

void Timer::Tick(float unscaledDeltaTime) {
    if (hasTimedOut) return;
    secondsLeft -= unscaledDeltaTime;
    // With 0.01 s left, a 0.016 s frame gives -0.006: the timeout is presented, the negative value
    // is not.
    hasTimedOut = secondsLeft <= 0;
    if (hasTimedOut) {
        timeoutPresenter->PresentTimeout();
        return;
    }
    timerPresenter->PresentRemainingSeconds(secondsLeft, SecondsToCountDown);
}

}  // namespace app
