/*
 * Translates reward rules and won rewards between records and rows on the caller's session. Rows
 * are read by position, so each SELECT's column order must match the indexes used below it.
 */
#include "server/storage/RewardRepository.h"

#include "server/core/Random.h"

namespace server {

std::string RewardRepository::AddRule(const RewardRuleRecord& rule) {
    // The id is generated here; whatever rule.id holds is ignored.
    std::string id = RandomHex(8);
    s.Execute("INSERT INTO reward_rules (id, game_type, min_score, name, icon) VALUES (?, ?, ?, ?, ?)",
              {id, std::int64_t{static_cast<std::int32_t>(rule.gameType)}, rule.minScore, rule.name, rule.icon});
    return id;
}

std::vector<RewardRecord> RewardRepository::RewardsOf(const std::string& userId) {
    std::vector<RewardRecord> out;
    // The id breaks ties, so rewards won in the same millisecond keep a stable order.
    auto rows = s.Query("SELECT id, name, icon, won_at FROM rewards WHERE user_id = ? ORDER BY won_at, id",
                        {userId});
    for (const auto& r : rows) out.push_back({AsText(r[0]), AsText(r[1]), AsText(r[2]), AsInt(r[3])});
    return out;
}

std::vector<RewardRuleRecord> RewardRepository::RulesOf(common::GameType gameType) {
    std::vector<RewardRuleRecord> rules;
    auto rows = s.Query("SELECT id, min_score, name, icon FROM reward_rules WHERE game_type = ? ORDER BY id",
                        {std::int64_t{static_cast<std::int32_t>(gameType)}});
    for (const auto& r : rows) rules.push_back({AsText(r[0]), gameType, AsInt(r[1]), AsText(r[2]), AsText(r[3])});
    return rules;
}

void RewardRepository::Grant(const std::string& rewardId, const std::string& userId, const std::string& gameId,
                             const RewardRuleRecord& rule, std::int64_t wonAtMs) {
    // Name and icon are copied from the rule into the reward, which lets RewardsOf read them
    // without consulting reward_rules. Granting the same rewardId again is a no-op, even with
    // another wonAtMs, so the first time stands.
    s.Execute(
        "INSERT INTO rewards (id, user_id, game_id, rule_id, name, icon, won_at) VALUES (?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (id) DO NOTHING",
        {rewardId, userId, gameId, rule.id, rule.name, rule.icon, wonAtMs});
}

}  // namespace server
