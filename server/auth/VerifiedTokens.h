#pragma once
// Access tokens whose signature was already checked, so a player's stream of
// requests pays for the HMAC and the claims' decoding once per token rather
// than once per request. Bounded: a fixed number of places, a new token
// taking the place of whichever held its hash before, so a flood of valid
// tokens costs no memory, only hits. A remembered token still runs out at
// its own expiry; one that never verified is never remembered.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class VerifiedTokens {
public:
    // Roughly `places` tokens are kept (rounded up to a whole number per shard).
    explicit VerifiedTokens(std::size_t places = 4096);

    // The user of `token` when it was remembered and has not expired by `nowMs`.
    std::optional<std::string> Find(std::string_view token, std::int64_t nowMs) const;
    void Remember(std::string_view token, const std::string& userId, std::int64_t expiresAtMs);

private:
    struct Place {
        std::string token;
        std::string userId;
        std::int64_t expiresAtMs = 0;
    };
    // The event loops look tokens up at once; shards keep them off one lock.
    struct Shard {
        mutable std::mutex mutex;
        std::vector<Place> places;
    };
    static constexpr std::size_t ShardCount = 16;
    struct Where {
        std::size_t shard;
        std::size_t place;
    };
    Where Locate(std::string_view token) const;

    std::array<Shard, ShardCount> shards;
};

}  // namespace server
