#pragma once

#include <vector>

#include "server/storage/Database.h"
#include "server/storage/Records.h"

namespace server {

class LocationRepository {
public:
    explicit LocationRepository(Database& database_) : database(database_) {}
    // Stores the location under a new id and returns it; many at once share one
    // transaction, which keeps bulk imports fast on a durable store.
    std::vector<std::string> Add(const std::vector<LocationRecord>& locations);
    std::vector<LocationRecord> All();

private:
    Database& database;
};

}  // namespace server
