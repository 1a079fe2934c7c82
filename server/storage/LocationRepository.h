#pragma once

#include <vector>

#include "server/storage/Database.h"
#include "server/storage/Records.h"

namespace server {

class LocationRepository {
public:
    // Works inside the caller's transaction: the caller owns the unit of work.
    explicit LocationRepository(SqlSession& session_) : s(session_) {}
    // Stores the location under a new id and returns it; many at once share one
    // transaction, which keeps bulk imports fast on a durable store.
    std::vector<std::string> Add(const std::vector<LocationRecord>& locations);
    std::vector<LocationRecord> All();

private:
    SqlSession& s;
};

}  // namespace server
