#include "server/auth/VerifiedTokens.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace server {

namespace {

// Equal bytes, compared in time that depends on the length alone, eight at
// a time: how long a near miss takes must not tell anyone how much of a
// remembered token they have guessed.
bool SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    std::uint64_t difference = 0;
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        difference |= x ^ y;
    }
    for (; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

VerifiedTokens::VerifiedTokens(std::size_t places) {
    const std::size_t perShard = std::max<std::size_t>(1, (places + ShardCount - 1) / ShardCount);
    for (auto& shard : shards) shard.places.resize(perShard);
}

VerifiedTokens::Where VerifiedTokens::Locate(std::string_view token) const {
    const std::size_t hash = std::hash<std::string_view>{}(token);
    const std::size_t shard = hash % ShardCount;
    return {shard, (hash / ShardCount) % shards[shard].places.size()};
}

std::optional<std::string> VerifiedTokens::Find(std::string_view token, std::int64_t nowMs) const {
    const auto where = Locate(token);
    const Shard& shard = shards[where.shard];
    std::lock_guard lock(shard.mutex);
    const Place& place = shard.places[where.place];
    if (place.token.empty() || !SameBytes(place.token, token) || place.expiresAtMs <= nowMs) return std::nullopt;
    return place.userId;
}

void VerifiedTokens::Remember(std::string_view token, const std::string& userId, std::int64_t expiresAtMs) {
    const auto where = Locate(token);
    Shard& shard = shards[where.shard];
    std::lock_guard lock(shard.mutex);
    Place& place = shard.places[where.place];
    place.token.assign(token);
    place.userId = userId;
    place.expiresAtMs = expiresAtMs;
}

}  // namespace server
