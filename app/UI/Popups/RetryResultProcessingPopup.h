#pragma once
// RetryResultProcessingPopup: offers to send a game result again after the
// post failed. Retry calls the stored callback (when one is set) and hides
// the popup; cancel only hides it and keeps the callback.

#include <functional>

#include "app/UI/Popups/UIPopup.h"
#include "engine/ui/Button.h"

namespace app {

class RetryResultProcessingPopup final : public UIPopup {
public:
    // Replaces the retry callback.
    void Setup(std::function<void()> newRetryCallback) { retryCallback = std::move(newRetryCallback); }

    template <class V>
    void Visit(V& v) {
        v.Field("retryButton", retryButton);
        v.Field("cancelButton", cancelButton);
    }

protected:
    void Start() override;

private:
    void Retry();

    engine::Button* retryButton = nullptr;
    engine::Button* cancelButton = nullptr;
    std::function<void()> retryCallback;
};

}  // namespace app
