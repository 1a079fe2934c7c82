#include "app/UI/Panels/SessionExpirationPanel.h"

namespace app {

void SessionExpirationPanel::Start() {
    if (acceptButton == nullptr) return;
    acceptButton->AddListener(*this, [this] {
        // Copied: the callback may replace itself through Setup while it runs.
        if (auto callback = acceptCallback) callback();
    });
}

}  // namespace app
