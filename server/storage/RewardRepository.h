#pragma once

#include <vector>

#include "server/storage/Database.h"
#include "server/storage/Records.h"

namespace server {

class RewardRepository {
public:
    explicit RewardRepository(Database& database_) : database(database_) {}
    std::string AddRule(const RewardRuleRecord& rule);
    // The user's rewards, oldest first.
    std::vector<RewardRecord> RewardsOf(const std::string& userId);

private:
    Database& database;
};

}  // namespace server
