#pragma once
// The cancel popup's confirmation: the game is to be abandoned. The games
// controller and a running mini-game both listen.

#include "engine/core/Event.h"

namespace app {

class ICancelGame {
public:
    virtual ~ICancelGame() = default;
    virtual engine::EventView<>& OnGameCanceled() = 0;
};

}  // namespace app
