#pragma once
// Games and their results. Storing a result also grants the rewards its score
// earns, in the same transaction, so a result is never stored without them.

#include <optional>
#include <vector>

#include "server/storage/Database.h"
#include "server/storage/Records.h"

namespace server {

enum class StoreResultStatus { Stored, AlreadyStoredIdentical, Conflict };

class GameRepository {
public:
    explicit GameRepository(Database& database_) : database(database_) {}
    void Create(const GameRecord& game);
    std::optional<GameRecord> Find(const std::string& gameId);
    struct StoredResult {
        double playTime = 0;
        std::int64_t score = 0;
    };
    std::optional<StoredResult> FindResult(const std::string& gameId);
    // Every stored result, or those of the user with `login`, oldest first.
    std::vector<ResultListing> ListResults(const std::optional<std::string>& login);
    StoreResultStatus StoreResult(const GameRecord& game, double playTime, std::int64_t score, std::int64_t nowMs);

private:
    Database& database;
};

}  // namespace server
