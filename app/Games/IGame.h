#pragma once
// A mini-game as the games controller sees it. Launch() returns at once: the
// game loads its own scene and starts playing when it is there. When a
// launched game ends, however it ends, it raises OnGameFinished once and then
// unloads its scene.

#include "app/Games/GameResult.h"
#include "engine/core/Event.h"

namespace app {

using GameFinishedEvent = engine::Event<GameResult>;
using GameFinishedView = engine::EventView<GameResult>;

class IGame {
public:
    virtual ~IGame() = default;
    virtual GameFinishedView& OnGameFinished() = 0;
    virtual common::GameType Type() const = 0;
    virtual void Launch() = 0;
};

}  // namespace app
