#pragma once
// Playability is the hottest request, so it never touches the database: it
// reads an in-memory index that a background thread rebuilds every few
// seconds. Locations added by an admin command show up within that period.

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "server/games/LocationIndex.h"
#include "server/storage/Database.h"

namespace server {

class Logger;

class LocationCache {
public:
    LocationCache(Database& database, Logger& log, double refreshSeconds);
    ~LocationCache();
    LocationCache(const LocationCache&) = delete;
    LocationCache& operator=(const LocationCache&) = delete;

    // The latest index, valid until this thread calls Current() again.
    // Lock-free and without shared reference counting in the common case:
    // each thread keeps the index it saw last and takes the lock only when a
    // refresh has replaced it.
    const LocationIndex& Current() const;
    // Rebuilds the index now; a failing database keeps the previous one.
    void Refresh();

private:
    void RefreshLoop(double refreshSeconds);

    Database& database;
    Logger& log;
    mutable std::mutex currentMutex;
    std::shared_ptr<const LocationIndex> current;
    // Unique across every cache of the process, so a thread's remembered
    // index can never be mistaken for another cache's.
    std::atomic<std::uint64_t> generation;
    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    std::thread refresher;
};

}  // namespace server
