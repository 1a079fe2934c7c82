/*
 * Keeps an immutable location index in memory and replaces it as a whole on a timer. Readers
 * compare a remembered generation number with the current one and fetch the shared pointer again
 * only when they differ. The background thread sleeps on a condition variable, so destruction can
 * interrupt the wait.
 */
#include "server/games/LocationCache.h"

#include <chrono>

#include "server/core/Logger.h"
#include "server/storage/LocationRepository.h"

namespace server {

namespace {
// Starts at 1 because a thread's remembered generation starts at 0, which forces a fetch on its
// first read.
std::atomic<std::uint64_t> nextGeneration{1};
}

namespace {

std::vector<LocationRecord> ReadLocations(Database& database) {
    std::vector<LocationRecord> all;
    database.Transaction(TransactionMode::Read, [&](SqlSession& s) { all = LocationRepository(s).All(); });
    return all;
}

}  // namespace

// The first load happens here with no catch, so a database failure reaches the caller, unlike in
// Refresh. A period of zero or less starts no thread.
LocationCache::LocationCache(Database& database_, Logger& log_, double refreshSeconds)
    : database(database_),
      log(log_),
      current(std::make_shared<const LocationIndex>(ReadLocations(database_))),
      generation(nextGeneration++) {
    if (refreshSeconds > 0) refresher = std::thread([this, refreshSeconds] { RefreshLoop(refreshSeconds); });
}

LocationCache::~LocationCache() {
    {
        // Setting the flag under the waiter's mutex keeps the notification from falling between
        // its check and its sleep.
        std::lock_guard lock(stopMutex);
        stopping = true;
    }
    stopSignal.notify_all();
    if (refresher.joinable()) refresher.join();
}

const LocationIndex& LocationCache::Current() const {
    thread_local std::uint64_t seenGeneration = 0;
    thread_local std::shared_ptr<const LocationIndex> seen;
    auto latest = generation.load(std::memory_order_acquire);
    if (seenGeneration != latest) {
        std::lock_guard lock(currentMutex);
        seen = current;
        // Relaxed order is enough here, since the pointer and its number are both written under
        // this same mutex.
        seenGeneration = generation.load(std::memory_order_relaxed);
    }
    return *seen;
}

void LocationCache::Refresh() {
    try {
        auto index = std::make_shared<const LocationIndex>(ReadLocations(database));
        // The query and the index build are finished before locking, so readers wait only for the
        // pointer swap.
        std::lock_guard lock(currentMutex);
        current = std::move(index);
        generation.store(nextGeneration++, std::memory_order_release);
    } catch (const std::exception& e) {
        log.Error("location_refresh_failed", {{"reason", e.what()}});
    }
}

void LocationCache::RefreshLoop(double refreshSeconds) {
    auto period = std::chrono::duration<double>(refreshSeconds);
    std::unique_lock lock(stopMutex);
    while (!stopSignal.wait_for(lock, period, [this] { return stopping; })) {
        // Released during the refresh so the destructor can set the flag meanwhile; the predicate
        // sees it before the next wait.
        lock.unlock();
        Refresh();
        lock.lock();
    }
}

}  // namespace server
