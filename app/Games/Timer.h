#pragma once
// The launch countdown: after the server registers a start, the user has
// SecondsToCountDown seconds to launch the game. Owned and ticked by the
// games controller; counts real (unscaled) time.
//
//   Start()   from the full length, also restarting a running or timed-out countdown
//   Stop()    silently; the seconds left stay as they were
//   Tick(dt)  one frame: the seconds left, or the timeout once

#include "app/Games/ITimeoutPresenter.h"
#include "app/Games/ITimerPresenter.h"

namespace app {

class Timer {
public:
    static constexpr float SecondsToCountDown = 120.0F;

    // Begins stopped. Both presenters must outlive the timer.
    Timer(ITimerPresenter& timerPresenter, ITimeoutPresenter& timeoutPresenter)
        : timerPresenter(&timerPresenter), timeoutPresenter(&timeoutPresenter) {}

    void Start();
    void Stop();
    // `unscaledDeltaTime`: the real seconds since the previous frame.
    void Tick(float unscaledDeltaTime);

    float SecondsLeft() const { return secondsLeft; }
    // True whenever the countdown is not running: before the first start, after a stop, after the timeout.
    bool HasTimedOut() const { return hasTimedOut; }

private:
    float secondsLeft = 0;
    bool hasTimedOut = true;
    ITimerPresenter* timerPresenter;
    ITimeoutPresenter* timeoutPresenter;
};

}  // namespace app
