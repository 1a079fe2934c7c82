#pragma once
// Rewards: which results earn them and what a user has won.

#include <string>
#include <vector>

#include "server/storage/Database.h"
#include "server/storage/Records.h"

namespace server {

class RewardService {
public:
    explicit RewardService(Database& database_) : database(database_) {}
    // The user's rewards, oldest first.
    std::vector<RewardRecord> RewardsOf(const std::string& userId);

    // Inside the transaction that stores the result: every rule of the game's
    // type whose minimum score the result reaches grants one reward. The
    // reward's id is derived from the game and the rule, so a result can
    // never earn one rule twice.
    static void GrantFor(SqlSession& session, const GameRecord& game, std::int64_t score, std::int64_t nowMs);

private:
    Database& database;
};

}  // namespace server
