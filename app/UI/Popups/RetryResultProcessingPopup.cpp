#include "app/UI/Popups/RetryResultProcessingPopup.h"

namespace app {

void RetryResultProcessingPopup::Start() {
    if (retryButton) retryButton->AddListener(this, &RetryResultProcessingPopup::Retry);
    if (cancelButton) cancelButton->AddListener(*this, [this] { Disable(); });
}

void RetryResultProcessingPopup::Retry() {
    // Copied: the callback may store a new one through Setup while it runs.
    if (auto callback = retryCallback) callback();
    Disable();
}

}  // namespace app
