#pragma once
// JSON values as text: CompactJson(value) is one line with no spaces, as
// bodies go on the wire.
//
// Text that is not valid UTF-8 (a login typed on a broken keyboard) is written
// with U+FFFD in place of the bad bytes rather than throwing.

#include <string>

#include <nlohmann/json.hpp>

namespace common {

inline std::string CompactJson(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace common
