#pragma once
// The game-start screen's two buttons.

#include "common/GameType.h"
#include "engine/core/Event.h"

namespace app {

class IGameLauncher {
public:
    virtual ~IGameLauncher() = default;
    // The back button.
    virtual engine::EventView<>& OnGameLaunchCanceled() = 0;
    // The start button, with the game type shown.
    virtual engine::EventView<common::GameType>& OnGameLaunchRequired() = 0;
};

}  // namespace app
