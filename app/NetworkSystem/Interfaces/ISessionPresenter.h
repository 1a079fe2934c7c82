#pragma once
// The UI side of an expired session: it keeps the action that accepting the
// session-expiration screen runs (set once, at start), and shows that screen.

#include <functional>

namespace app {

using SessionAcceptCallback = std::function<void()>;

class ISessionPresenter {
public:
    virtual ~ISessionPresenter() = default;
    virtual void SetupSessionExpiration(SessionAcceptCallback acceptCallback) = 0;
    virtual void PresentSessionExpiration() = 0;
};

}  // namespace app
