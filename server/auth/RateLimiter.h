#pragma once
// Counts events per key in fixed time windows. Taking a slot is one step,
// so any number of simultaneous callers get at most `limit` slots per window.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class AttemptLimiter {
public:
    virtual ~AttemptLimiter() = default;
    // Takes a slot for `key`: 0 when taken, else the milliseconds until one frees.
    virtual std::int64_t Reserve(const std::string& key, std::int64_t nowMs) = 0;
    // Gives back a slot taken at `takenMs`, unless its window has passed.
    virtual void Release(const std::string& key, std::int64_t takenMs) = 0;
};

// The windows in this process's memory, under one lock.
class RateLimiter final : public AttemptLimiter {
public:
    RateLimiter(int limit_, std::int64_t windowMs_) : limit(limit_), windowMs(windowMs_) {}
    std::int64_t Reserve(const std::string& key, std::int64_t nowMs) override;
    void Release(const std::string& key, std::int64_t takenMs) override;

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
