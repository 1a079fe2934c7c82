#pragma once
// The Simon Says panel: the timer bar, the score and the instruction line.

#include <string>

namespace app {

class ISimonSaysPresenter {
public:
    virtual ~ISimonSaysPresenter() = default;
    // Remaining seconds.
    virtual void UpdateTimer(float time) = 0;
    virtual void UpdatePoints(int points) = 0;
    virtual void UpdateInstruction(const std::string& instruction) = 0;
};

}  // namespace app
