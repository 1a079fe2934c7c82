#pragma once
// A UI source of login attempts: raised when the user submits the login form,
// with the login and the password exactly as typed.

#include "common/WireRecords.h"
#include "engine/core/Event.h"

namespace app {

using LoginTriggeredEvent = engine::Event<common::LoginPayload>;
using LoginTriggeredView = engine::EventView<common::LoginPayload>;

class ILoginForm {
public:
    virtual ~ILoginForm() = default;
    virtual LoginTriggeredView& OnLoginTriggered() = 0;
};

}  // namespace app
