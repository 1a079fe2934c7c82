/*
 * Turns import text into location records, line by line, splitting each at commas and converting
 * its cells. The first bad line throws, so the caller gets either the whole list or nothing.
 */
#include "server/admin/LocationCsv.h"

#include <charconv>
#include <sstream>
#include <string>

#include "common/GameTypeNames.h"
#include "server/admin/Admin.h"

namespace server {

namespace {

double Number(const std::string& cell, const std::string& where) {
    double value = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // from_chars ignores the locale and skips no spaces, so "52.1 " and " 52.1" are both refused,
    // as is an empty cell.
    if (ec != std::errc() || end != cell.data() + cell.size()) throw AdminError(where + " is not a number: " + cell);
    return value;
}

}  // namespace

std::vector<LocationRecord> ParseLocationsCsv(std::string_view text) {
    std::vector<LocationRecord> locations;
    std::istringstream lines{std::string(text)};
    std::string line;
    // Skipped lines count too, so the number matches a text editor's.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(number);
        std::vector<std::string> cells;
        std::stringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        // getline yields no cell after a final comma: `a,b,c,d,` gives four cells, so the last
        // character is checked too.
        if (cells.size() != 4 || line.back() == ',') throw AdminError(where + ": expected game,lat,lon,radius");
        const auto game = common::ParseGameType(cells[0]);
        if (!game) throw AdminError(where + ": unknown game " + cells[0]);
        locations.push_back({{}, *game, Number(cells[1], where + ": lat"), Number(cells[2], where + ": lon"),
                             Number(cells[3], where + ": radius"), {}, {}});
    }
    return locations;
}

}  // namespace server
