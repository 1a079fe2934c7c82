#pragma once
// Receives the launch countdown every frame while it runs.

#include <cstdint>

namespace app {

class ITimerPresenter {
public:
    virtual ~ITimerPresenter() = default;
    // `secondCount`: whole seconds left; `secondThreshold`: the countdown's
    // full length, against which the share left is measured.
    virtual void PresentRemainingSeconds(std::int32_t secondCount, float secondThreshold) = 0;
};

}  // namespace app
