#pragma once
// Where the user confirms that a playable game is to be started.

#include "common/GameType.h"
#include "engine/core/Event.h"

namespace app {

class IGameStarter {
public:
    virtual ~IGameStarter() = default;
    virtual engine::EventView<common::GameType>& OnGameStartRequired() = 0;
};

}  // namespace app
