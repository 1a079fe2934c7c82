#pragma once
// A UI source of sign-out requests.

#include "engine/core/Event.h"

namespace app {

using LogOutRequiredEvent = engine::Event<>;
using LogOutRequiredView = engine::EventView<>;

class ILogoutForm {
public:
    virtual ~ILogoutForm() = default;
    virtual LogOutRequiredView& OnLogOutRequired() = 0;
};

}  // namespace app
