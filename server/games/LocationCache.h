#pragma once
// Playability is the hottest request, so it never touches the database: it
// reads an in-memory index that a background thread rebuilds every few
// seconds. Locations added by an admin command show up within that period.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "server/games/LocationIndex.h"
#include "server/storage/LocationRepository.h"

namespace server {

class Logger;

class LocationCache {
public:
    LocationCache(LocationRepository& repository, Logger& log, double refreshSeconds);
    ~LocationCache();
    LocationCache(const LocationCache&) = delete;
    LocationCache& operator=(const LocationCache&) = delete;

    std::shared_ptr<const LocationIndex> Current() const { return current.load(); }
    // Rebuilds the index now; a failing database keeps the previous one.
    void Refresh();

private:
    void RefreshLoop(double refreshSeconds);

    LocationRepository& repository;
    Logger& log;
    std::atomic<std::shared_ptr<const LocationIndex>> current;
    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    std::thread refresher;
};

}  // namespace server
