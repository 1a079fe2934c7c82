#include "server/auth/RateLimiter.h"

namespace server {

namespace {
// Sweeping only past this size keeps the common path free of scans while a
// flood of distinct keys still cannot grow the map without bound.
constexpr std::size_t PruneThreshold = 10000;
}  // namespace

std::int64_t RateLimiter::WaitMs(const std::string& key, std::int64_t nowMs) {
    std::lock_guard lock(mutex);
    auto it = windows.find(key);
    if (it == windows.end() || nowMs - it->second.startMs >= windowMs || it->second.count < limit) return 0;
    return it->second.startMs + windowMs - nowMs;
}

void RateLimiter::Record(const std::string& key, std::int64_t nowMs) {
    std::lock_guard lock(mutex);
    PruneIfLarge(nowMs);
    auto& window = windows[key];
    if (nowMs - window.startMs >= windowMs) window = {nowMs, 0};
    ++window.count;
}

void RateLimiter::PruneIfLarge(std::int64_t nowMs) {
    if (windows.size() < PruneThreshold) return;
    std::erase_if(windows, [&](const auto& entry) { return nowMs - entry.second.startMs >= windowMs; });
}

}  // namespace server
