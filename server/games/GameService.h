#pragma once
// The rules of a game's life on the server: where it may be played, starting
// it, and which results are accepted.

#include <optional>
#include <string>

#include "server/core/Clock.h"
#include "server/core/Settings.h"
#include "server/games/LocationCache.h"
#include "server/storage/Database.h"

namespace server {

enum class StartStatus { Started, NotPlayableHere };
struct StartOutcome {
    StartStatus status = StartStatus::NotPlayableHere;
    std::string gameId;
};

enum class ResultStatus { Stored, AlreadyStored, UnknownGame, WindowClosed, OutOfRange, Conflict };

class GameService {
public:
    GameService(LocationCache& locations, Database& database, const Settings& settings, const Clock& clock);
    bool CanPlay(common::GameType type, double latitude, double longitude) const;
    StartOutcome Start(const std::string& userId, common::GameType type, double latitude, double longitude);
    // One transaction: the game, its stored result, the new result and the
    // rewards it grants are read and written together.
    ResultStatus SubmitResult(const std::string& userId, const std::string& gameId, double playTime,
                              std::int64_t score);

private:
    ResultStatus SubmitIn(SqlSession& session, const std::string& userId, const std::string& gameId, double playTime,
                          std::int64_t score) const;

    LocationCache& locations;
    Database& database;
    const Settings& settings;
    const Clock& clock;
};

}  // namespace server
