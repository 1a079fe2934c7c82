#pragma once
// A source of "may this game be played here?": every AR marker reader and the
// game selection screen. The games controller collects them all and answers
// each request. Only the implementer raises the event.

#include "common/GameType.h"
#include "engine/core/Event.h"

namespace app {

using PlayabilityStatusRequiredEvent = engine::Event<common::GameType>;

class IPlayabilityDependent {
public:
    virtual ~IPlayabilityDependent() = default;
    virtual PlayabilityStatusRequiredEvent& OnPlayabilityStatusRequired() = 0;
};

}  // namespace app
