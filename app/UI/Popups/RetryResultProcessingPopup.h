#pragma once
// RetryResultProcessingPopup: offers to send a game result again after the
// post failed. Retry calls the stored callback (when one is set) and hides
// the popup; cancel only hides it and keeps the callback.

#include "engine/core/Ref.h"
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

    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> cancelButton;
    std::function<void()> retryCallback;
};

}  // namespace app
