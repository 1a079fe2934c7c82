#pragma once
// The windows of a RateLimiter kept in the database, for processes that
// share one: each slot is taken by one upsert, which the database applies
// atomically however many processes race for it. Keys of one limiter carry
// its `scope` ("address:", "login:") so several share the table.

#include <atomic>
#include <cstdint>
#include <string>

#include "server/auth/RateLimiter.h"
#include "server/storage/Database.h"

namespace server {

class SharedRateLimiter final : public AttemptLimiter {
public:
    SharedRateLimiter(Database& database, std::string scope, int limit, std::int64_t windowMs);
    std::int64_t Reserve(const std::string& key, std::int64_t nowMs) override;
    void Release(const std::string& key, std::int64_t takenMs) override;

private:
    Database& database;
    const std::string scope;
    const int limit;
    const std::int64_t windowMs;
    std::atomic<std::uint32_t> reserves{0};
};

}  // namespace server
