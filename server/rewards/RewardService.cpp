/*
 * Lists a user's rewards in a read transaction of its own, and grants new ones inside a
 * transaction the caller has already opened.
 */
#include "server/rewards/RewardService.h"

#include "server/storage/RewardRepository.h"

namespace server {

std::vector<RewardRecord> RewardService::RewardsOf(const std::string& userId) {
    std::vector<RewardRecord> rewards;
    database.Transaction(TransactionMode::Read, [&](SqlSession& s) { rewards = RewardRepository(s).RewardsOf(userId); });
    return rewards;
}

void RewardService::GrantFor(SqlSession& session, const GameRecord& game, std::int64_t score, std::int64_t nowMs) {
    RewardRepository rewards(session);
    for (const auto& rule : rewards.RulesOf(game.gameType)) {
        // Reaching the minimum exactly is enough, and rules add up: a score of 120 earns both a 50
        // and a 100 rule.
        if (score >= rule.minScore) rewards.Grant(game.id + "-" + rule.id, game.userId, game.id, rule, nowMs);
    }
}

}  // namespace server
