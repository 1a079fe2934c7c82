#pragma once
// A UI source of "check the version again" (after the version request itself
// failed). Only the implementer raises the event.

#include "engine/core/Event.h"

namespace app {

using ValidationRequiredEvent = engine::Event<>;
using ValidationRequiredView = engine::EventView<>;

class IValidationRequester {
public:
    virtual ~IValidationRequester() = default;
    virtual ValidationRequiredView& OnValidationRequired() = 0;
};

}  // namespace app
