#pragma once
// An immutable snapshot of every marker location, bucketed in a grid of
// roughly one-kilometre cells so a position is checked against the few
// locations near it instead of all of them. Built once per refresh and then
// shared read-only by every worker thread.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/storage/Records.h"

namespace server {

// Great-circle distance in metres (haversine on a sphere of the mean Earth radius).
double DistanceMetres(double lat1, double lon1, double lat2, double lon2);

class LocationIndex {
public:
    explicit LocationIndex(std::vector<LocationRecord> locations);
    // The id of an active location of `type` whose radius holds the position.
    std::optional<std::string> FindPlayable(common::GameType type, double latitude, double longitude,
                                            std::int64_t nowMs) const;
    std::size_t Size() const { return locations.size(); }

private:
    using CellKey = std::uint64_t;
    static CellKey Key(common::GameType type, std::int64_t row, std::int64_t column);
    bool Holds(const LocationRecord& l, common::GameType type, double lat, double lon, std::int64_t nowMs) const;

    std::vector<LocationRecord> locations;
    std::unordered_map<CellKey, std::vector<std::uint32_t>> cells;
    // Locations too wide to bucket (or spanning a pole or the date line) are checked always.
    std::vector<std::uint32_t> wide;
};

}  // namespace server
