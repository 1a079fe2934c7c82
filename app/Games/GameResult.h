#pragma once
// What a finished mini-game reports: how long it took, the points, which game.

#include <cstdint>

#include "common/GameType.h"

namespace app {

// Why a game ended: by one of its own rules, or abandoned.
enum class GameEnding { TimeUp, Cleared, Mistake, LivesLost, Cancelled };

class GameResult {
public:
    GameResult() = default;
    GameResult(float thePlayTime, std::int32_t theScore, common::GameType theGameType,
               GameEnding theEnding = GameEnding::TimeUp)
        : playTime(thePlayTime), score(theScore), gameType(theGameType), ending(theEnding) {}

    // Elapsed seconds of play.
    float PlayTime() const { return playTime; }
    std::int32_t Score() const { return score; }
    common::GameType GameType() const { return gameType; }
    GameEnding Ending() const { return ending; }

    friend bool operator==(const GameResult&, const GameResult&) = default;

    template <class V>
    void Visit(V& v) {
        v.Field("playTime", playTime);
        v.Field("score", score);
        v.Field("gameType", gameType);
    }

private:
    float playTime = 0;
    std::int32_t score = 0;
    common::GameType gameType = common::GameType::SimonSays;
    GameEnding ending = GameEnding::TimeUp;
};

}  // namespace app
