#pragma once
// The lookup default of the session presenter: keeps nothing, shows nothing.

#include "app/NetworkSystem/Interfaces/ISessionPresenter.h"

namespace app {

class NullSessionPresenter final : public ISessionPresenter {
public:
    void SetupSessionExpiration(SessionAcceptCallback) override {}
    void PresentSessionExpiration() override {}
};

}  // namespace app
