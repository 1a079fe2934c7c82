#pragma once
// Shows and hides the cancel popup. Only the mini-games hide it, when they end.

namespace app {

class ICancelGamePresenter {
public:
    virtual ~ICancelGamePresenter() = default;
    virtual void ShowCancelGamePopup() = 0;
    virtual void HideCancelGamePopup() = 0;
};

}  // namespace app
