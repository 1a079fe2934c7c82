#pragma once
// Counts events per key in fixed time windows. Kept in memory per process:
// with several processes each one enforces the limit on its own share.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    RateLimiter(int limit_, std::int64_t windowMs_) : limit(limit_), windowMs(windowMs_) {}
    // 0 when `key` may go on, else the milliseconds until it may.
    std::int64_t WaitMs(const std::string& key, std::int64_t nowMs);
    void Record(const std::string& key, std::int64_t nowMs);

private:
    struct Window {
        std::int64_t startMs = 0;
        int count = 0;
    };
    void PruneIfLarge(std::int64_t nowMs);

    const int limit;
    const std::int64_t windowMs;
    std::mutex mutex;
    std::unordered_map<std::string, Window> windows;
};

}  // namespace server
