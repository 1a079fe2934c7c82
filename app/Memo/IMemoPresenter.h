#pragma once
// The memo panel: the remaining time and the score.

namespace app {

class IMemoPresenter {
public:
    virtual ~IMemoPresenter() = default;
    // Remaining seconds.
    virtual void UpdateTimer(float time) = 0;
    // The score, a whole number.
    virtual void UpdateScore(float points) = 0;
};

}  // namespace app
