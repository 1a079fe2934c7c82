/*
 * Inserts marker locations and reads them all back through the caller's session.
 */
#include "server/storage/LocationRepository.h"

#include "server/core/Random.h"

namespace server {

namespace {
// A missing time bound is stored as NULL, and OptionalInt turns NULL back into a missing bound.
SqlValue Optional(const std::optional<std::int64_t>& value) {
    return value ? SqlValue{*value} : SqlValue{nullptr};
}
std::optional<std::int64_t> OptionalInt(const SqlValue& value) {
    return IsNull(value) ? std::nullopt : std::optional<std::int64_t>(AsInt(value));
}
}  // namespace

std::vector<std::string> LocationRepository::Add(const std::vector<LocationRecord>& locations) {
    std::vector<std::string> ids;
    for (const auto& l : locations) {
        // An id already set in the record is ignored. The returned ids follow the order of the
        // input.
        ids.push_back(RandomHex(16));
        s.Execute(
            "INSERT INTO locations (id, game_type, latitude, longitude, radius_m, active_from, active_until) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {ids.back(), std::int64_t{static_cast<std::int32_t>(l.gameType)}, l.latitude, l.longitude,
             l.radiusMetres, Optional(l.activeFromMs), Optional(l.activeUntilMs)});
    }
    return ids;
}

// Expired and future locations are included, because LocationIndex tests the active period at each
// query.
std::vector<LocationRecord> LocationRepository::All() {
    std::vector<LocationRecord> out;
    auto rows = s.Query(
        "SELECT id, game_type, latitude, longitude, radius_m, active_from, active_until FROM locations");
    out.reserve(rows.size());
    for (const auto& r : rows) {
        // The values fill the record by position, so the SELECT list must stay in this order.
        out.push_back({AsText(r[0]), static_cast<common::GameType>(AsInt(r[1])), AsDouble(r[2]), AsDouble(r[3]),
                       AsDouble(r[4]), OptionalInt(r[5]), OptionalInt(r[6])});
    }
    return out;
}

}  // namespace server
