#pragma once
// Receives the launch countdown every frame while it runs.

#include <cstdint>

namespace app {

class ITimerPresenter {
public:
    virtual ~ITimerPresenter() = default;
    // `secondsLeft`: the exact time left, so that what shows it moves every
    // frame (a clock that shows whole seconds truncates it, the last second
    // showing 0); `secondThreshold`: the countdown's full length, against
    // which the share left is measured.
    virtual void PresentRemainingSeconds(float secondsLeft, float secondThreshold) = 0;
};

}  // namespace app
