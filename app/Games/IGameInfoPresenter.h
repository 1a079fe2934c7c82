#pragma once
// Shows a game's title and instructions (the game-start screen's info button).

#include "common/GameType.h"

namespace app {

class IGameInfoPresenter {
public:
    virtual ~IGameInfoPresenter() = default;
    virtual void ShowGameInfoPopup(common::GameType gameType) = 0;
};

}  // namespace app
