#pragma once
// A UI source of sign-out requests.

#include "engine/core/Event.h"

namespace app {

using LogOutRequiredEvent = engine::Event<>;

class ILogoutForm {
public:
    virtual ~ILogoutForm() = default;
    virtual LogOutRequiredEvent& OnLogOutRequired() = 0;
};

}  // namespace app
