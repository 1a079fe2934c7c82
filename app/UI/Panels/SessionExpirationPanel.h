#pragma once
// SessionExpirationPanel: tells the user the session has ended. Its button
// calls the accept callback the session controller handed over (nothing
// before one is set); the panel does not switch away by itself.

#include "engine/core/Ref.h"
#include <functional>

#include "app/UI/Panels/UIPanel.h"
#include "engine/ui/Button.h"

namespace app {

class SessionExpirationPanel final : public UIPanel {
public:
    // Replaces the accept callback.
    void Setup(std::function<void()> acceptCallback) { this->acceptCallback = std::move(acceptCallback); }

    template <class V>
    void Visit(V& v) {
        UIPanel::Visit(v);
        v.Field("acceptButton", acceptButton);
    }

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> acceptButton;
    std::function<void()> acceptCallback;
};

}  // namespace app
