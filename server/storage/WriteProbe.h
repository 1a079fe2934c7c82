#pragma once
// Whether the store takes writes now: one small durable write, at most once a
// second however often it is asked (the answer in between is the last one),
// so a readiness poller cannot load the writer.

#include <cstdint>
#include <mutex>

#include "server/storage/Database.h"

namespace server {

class WriteProbe {
public:
    explicit WriteProbe(Database& database) : database(database) {}
    bool Writable(std::int64_t nowMs);

private:
    Database& database;
    std::mutex mutex;
    std::int64_t checkedAtMs = 0;
    bool checked = false;
    bool writable = false;
};

}  // namespace server
