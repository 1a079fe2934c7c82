#pragma once
// The screens along a game's road, from the server's answer to the finished
// game.

#include "app/Games/GameResult.h"

namespace app {

class IGamePresenter {
public:
    virtual ~IGamePresenter() = default;
    // The game is being launched: its own screen.
    virtual void PresentGameLaunch(common::GameType gameType) = 0;
    // The finished-game screen with the result.
    virtual void PresentGameFinish(GameResult gameResult) = 0;
    // No mini-game of this type is registered.
    virtual void PresentMissingGame(common::GameType gameType) = 0;
    // The server refuses this game here.
    virtual void PresentUnplayableGame(common::GameType gameType) = 0;
    // The server allows it: the start popup asks the user to confirm (answered through IGameStarter).
    virtual void PresentPlayableGame(common::GameType gameType) = 0;
    // The server registered the start: the game-start screen with its countdown (answered through IGameLauncher).
    virtual void PresentStartedGame(common::GameType gameType) = 0;
    // The user gave the game up: back to the camera view.
    virtual void PresentCanceledGame() = 0;
};

}  // namespace app
