#include "server/games/LocationCache.h"

#include <chrono>

#include "server/core/Logger.h"

namespace server {

LocationCache::LocationCache(LocationRepository& repository_, Logger& log_, double refreshSeconds)
    : repository(repository_), log(log_), current(std::make_shared<const LocationIndex>(repository_.All())) {
    if (refreshSeconds > 0) refresher = std::thread([this, refreshSeconds] { RefreshLoop(refreshSeconds); });
}

LocationCache::~LocationCache() {
    {
        std::lock_guard lock(stopMutex);
        stopping = true;
    }
    stopSignal.notify_all();
    if (refresher.joinable()) refresher.join();
}

void LocationCache::Refresh() {
    try {
        current.store(std::make_shared<const LocationIndex>(repository.All()));
    } catch (const std::exception& e) {
        log.Error("location_refresh_failed", {{"reason", e.what()}});
    }
}

void LocationCache::RefreshLoop(double refreshSeconds) {
    auto period = std::chrono::duration<double>(refreshSeconds);
    std::unique_lock lock(stopMutex);
    while (!stopSignal.wait_for(lock, period, [this] { return stopping; })) {
        lock.unlock();
        Refresh();
        lock.lock();
    }
}

}  // namespace server
