#pragma once
// Games and their results. The rewards a result earns are granted by
// server/rewards in the same transaction as the result.

#include <optional>
#include <vector>

#include "server/storage/Database.h"
#include "server/storage/Records.h"

namespace server {

enum class StoreResultStatus { Stored, AlreadyStoredIdentical, Conflict };

class GameRepository {
public:
    // Works inside the caller's transaction: the caller owns the unit of work.
    explicit GameRepository(SqlSession& session_) : s(session_) {}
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
    SqlSession& s;
};

}  // namespace server
