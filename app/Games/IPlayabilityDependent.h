#pragma once
// A source that asks whether a game type may be played here: a marker in
// view, a game-selection button.

#include "common/GameType.h"
#include "engine/core/Event.h"

namespace app {

class IPlayabilityDependent {
public:
    virtual ~IPlayabilityDependent() = default;
    virtual engine::EventView<common::GameType>& OnPlayabilityStatusRequired() = 0;
};

}  // namespace app
