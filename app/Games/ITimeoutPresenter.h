#pragma once
// Told once when the window to launch a started game has closed.

namespace app {

class ITimeoutPresenter {
public:
    virtual ~ITimeoutPresenter() = default;
    virtual void PresentTimeout() = 0;
};

}  // namespace app
