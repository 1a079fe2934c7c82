#include "server/storage/RewardRepository.h"

#include "server/core/Random.h"

namespace server {

std::string RewardRepository::AddRule(const RewardRuleRecord& rule) {
    std::string id = RandomHex(8);
    database.Transaction(TransactionMode::Write, [&](SqlSession& s) {
        s.Execute("INSERT INTO reward_rules (id, game_type, min_score, name, icon) VALUES (?, ?, ?, ?, ?)",
                  {id, std::int64_t{static_cast<std::int32_t>(rule.gameType)}, rule.minScore, rule.name, rule.icon});
    });
    return id;
}

std::vector<RewardRecord> RewardRepository::RewardsOf(const std::string& userId) {
    std::vector<RewardRecord> out;
    database.Transaction(TransactionMode::Read, [&](SqlSession& s) {
        auto rows = s.Query("SELECT id, name, icon, won_at FROM rewards WHERE user_id = ? ORDER BY won_at, id",
                            {userId});
        for (const auto& r : rows) out.push_back({AsText(r[0]), AsText(r[1]), AsText(r[2]), AsInt(r[3])});
    });
    return out;
}

}  // namespace server
