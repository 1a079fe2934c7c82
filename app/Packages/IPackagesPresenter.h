#pragma once
// The Catch-the-package panel: the timer bar, the score and the life marks.

namespace app {

class IPackagesPresenter {
public:
    virtual ~IPackagesPresenter() = default;
    // Remaining seconds.
    virtual void UpdateTimer(float time) = 0;
    virtual void UpdatePoints(int points) = 0;
    // Lives left.
    virtual void UpdateLife(int life) = 0;
};

}  // namespace app
