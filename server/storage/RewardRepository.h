#pragma once
// Reward rules and the rewards users won. Which rule grants what is decided in
// server/rewards; this only stores and reads.

#include <vector>

#include "server/storage/Database.h"
#include "server/storage/Records.h"

namespace server {

class RewardRepository {
public:
    // Works inside the caller's transaction: the caller owns the unit of work.
    explicit RewardRepository(SqlSession& session_) : s(session_) {}
    std::string AddRule(const RewardRuleRecord& rule);
    // The user's rewards, oldest first.
    std::vector<RewardRecord> RewardsOf(const std::string& userId);
    std::vector<RewardRuleRecord> RulesOf(common::GameType gameType);
    // Stores a won reward; one of the same id already stored is kept as it is.
    void Grant(const std::string& rewardId, const std::string& userId, const std::string& gameId,
               const RewardRuleRecord& rule, std::int64_t wonAtMs);

private:
    SqlSession& s;
};

}  // namespace server
