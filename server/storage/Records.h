#pragma once
// What the server keeps, as value records. Times are milliseconds since the
// Unix epoch.

#include <cstdint>
#include <optional>
#include <string>

#include "common/GameType.h"

namespace server {

struct UserRecord {
    std::string id;
    std::string login;
    std::string passwordHash;
};

struct LocationRecord {
    std::string id;
    common::GameType gameType = common::GameType::SimonSays;
    double latitude = 0;
    double longitude = 0;
    double radiusMetres = 0;
    std::optional<std::int64_t> activeFromMs;
    std::optional<std::int64_t> activeUntilMs;
};

struct GameRecord {
    std::string id;
    std::string userId;
    common::GameType gameType = common::GameType::SimonSays;
    std::string locationId;
    std::int64_t startedAtMs = 0;
};

// A stored result with the game and user it belongs to, for operators.
struct ResultListing {
    std::string gameId;
    std::string userId;
    std::string login;
    common::GameType gameType = common::GameType::SimonSays;
    std::int64_t score = 0;
    double playTime = 0;
    std::int64_t storedAtMs = 0;
};

struct RewardRuleRecord {
    std::string id;
    common::GameType gameType = common::GameType::SimonSays;
    std::int64_t minScore = 0;
    std::string name;
    std::string icon;  // file name under the data directory's icons folder
};

struct RewardRecord {
    std::string id;
    std::string name;
    std::string icon;
    std::int64_t wonAtMs = 0;
};

}  // namespace server
