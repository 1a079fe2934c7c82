#pragma once
// The location import file: one location a line, `game,lat,lon,radius`;
// blank lines and lines starting with `#` are skipped.

#include <string_view>
#include <vector>

#include "server/storage/Records.h"

namespace server {

// Throws AdminError naming the line and what is wrong with it. The values'
// ranges are checked by Admin::AddLocations.
std::vector<LocationRecord> ParseLocationsCsv(std::string_view text);

}  // namespace server
