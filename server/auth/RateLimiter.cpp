#include "server/auth/RateLimiter.h"

namespace server {

namespace {
// Sweeping only past this size keeps the common path free of scans while a
// flood of distinct keys still cannot grow the map without bound.
constexpr std::size_t PruneThreshold = 10000;
}  // namespace

std::int64_t RateLimiter::Reserve(const std::string& key, std::int64_t nowMs) {
    std::lock_guard lock(mutex);
    PruneIfLarge(nowMs);
    auto& window = windows[key];
    if (nowMs - window.startMs >= windowMs) window = {nowMs, 0};
    if (window.count >= limit) return window.startMs + windowMs - nowMs;
    ++window.count;
    return 0;
}

void RateLimiter::Release(const std::string& key, std::int64_t takenMs) {
    std::lock_guard lock(mutex);
    auto it = windows.find(key);
    if (it != windows.end() && it->second.count > 0 && takenMs >= it->second.startMs &&
        takenMs - it->second.startMs < windowMs)
        --it->second.count;
}

void RateLimiter::PruneIfLarge(std::int64_t nowMs) {
    if (windows.size() < PruneThreshold) return;
    std::erase_if(windows, [&](const auto& entry) { return nowMs - entry.second.startMs >= windowMs; });
}

}  // namespace server
