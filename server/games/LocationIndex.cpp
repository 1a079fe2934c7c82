/*
 * Finds a playable location for a position by looking up one grid cell and then a short list of
 * locations that do not fit the grid. The constructor enters each location either in the cells its
 * bounding box touches or in the wide list. The grid only narrows the candidates: the type, the
 * active period and the exact distance decide.
 */
#include "server/games/LocationIndex.h"

#include <cmath>
#include <numbers>

namespace server {

namespace {
constexpr double EarthRadiusMetres = 6371008.8;
constexpr double CellDegrees = 0.01;
// A location covering more cells than this goes to the always-checked list.
constexpr std::int64_t MaxCellsPerLocation = 64;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
// Floor, not truncation, keeps cells equal in size around zero: -0.005 degrees falls in cell -1
// and 0.005 in cell 0.
std::int64_t Cell(double degrees) { return static_cast<std::int64_t>(std::floor(degrees / CellDegrees)); }
}  // namespace

double DistanceMetres(double lat1, double lon1, double lat2, double lon2) {
    double dLat = Radians(lat2 - lat1), dLon = Radians(lon2 - lon1);
    double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(Radians(lat1)) * std::cos(Radians(lat2)) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push the root slightly above 1, where asin would return NaN, so it is capped.
    return 2 * EarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(a)));
}

LocationIndex::CellKey LocationIndex::Key(common::GameType type, std::int64_t row, std::int64_t column) {
    // Rows span ±9000 and columns ±18000 at this cell size: 16 bits each, offset to be non-negative.
    auto r = static_cast<std::uint64_t>(row + 20000), c = static_cast<std::uint64_t>(column + 20000);
    // The type sits from bit 40 up, the row in bits 20 to 39 and the column in bits 0 to 19.
    return (static_cast<std::uint64_t>(static_cast<std::int32_t>(type)) << 40) | (r << 20) | c;
}

LocationIndex::LocationIndex(std::vector<LocationRecord> locations_) : locations(std::move(locations_)) {
    for (std::uint32_t i = 0; i < locations.size(); ++i) {
        const auto& l = locations[i];
        // The radius as degrees of latitude: 100 m gives about 0.0009.
        double latSpan = l.radiusMetres / EarthRadiusMetres * 180.0 / std::numbers::pi;
        double minLat = l.latitude - latSpan, maxLat = l.latitude + latSpan;
        // Uses the edge farthest from the equator, where a degree of longitude is shortest, so the
        // box is never too narrow. At 60 degrees the cosine is 0.5 and the longitude span doubles.
        double cosLat = std::cos(Radians(std::max(std::abs(minLat), std::abs(maxLat))));
        if (minLat < -89.0 || maxLat > 89.0 || cosLat < 1e-6) {
            wide.push_back(i);
            continue;
        }
        double lonSpan = latSpan / cosLat;
        double minLon = l.longitude - lonSpan, maxLon = l.longitude + lonSpan;
        auto rows = Cell(maxLat) - Cell(minLat) + 1, columns = Cell(maxLon) - Cell(minLon) + 1;
        // A box of 8 by 8 cells is still bucketed, while 9 by 8 makes 72 and goes to the wide
        // list.
        if (minLon < -180.0 || maxLon > 180.0 || rows * columns > MaxCellsPerLocation) {
            wide.push_back(i);
            continue;
        }
        // Being listed in every cell of its box lets a query look at its own cell alone.
        for (auto row = Cell(minLat); row <= Cell(maxLat); ++row)
            for (auto column = Cell(minLon); column <= Cell(maxLon); ++column)
                cells[Key(l.gameType, row, column)].push_back(i);
    }
}

bool LocationIndex::Holds(const LocationRecord& l, common::GameType type, double lat, double lon,
                          std::int64_t nowMs) const {
    // The wide list mixes all types, so the type has to be tested here too.
    if (l.gameType != type) return false;
    if (l.activeFromMs && nowMs < *l.activeFromMs) return false;
    // The start is inclusive and the end exclusive: from 1000 until 2000 is active at 1000 but not
    // at 2000. A missing bound leaves that side open.
    if (l.activeUntilMs && nowMs >= *l.activeUntilMs) return false;
    return DistanceMetres(lat, lon, l.latitude, l.longitude) <= l.radiusMetres;
}

// Where locations overlap, the first match wins, not the nearest, and bucketed ones come before
// wide ones.
std::optional<std::string> LocationIndex::FindPlayable(common::GameType type, double latitude, double longitude,
                                                       std::int64_t nowMs) const {
    if (auto it = cells.find(Key(type, Cell(latitude), Cell(longitude))); it != cells.end()) {
        for (auto i : it->second)
            if (Holds(locations[i], type, latitude, longitude, nowMs)) return locations[i].id;
    }
    for (auto i : wide)
        if (Holds(locations[i], type, latitude, longitude, nowMs)) return locations[i].id;
    return std::nullopt;
}

}  // namespace server
