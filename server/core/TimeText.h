#pragma once
// UTC moments as operators write them: "2026-01-01T00:00:00Z".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Milliseconds since the Unix epoch, or none when the text is not exactly
// that form or its year lies outside 1970..9999.
std::optional<std::int64_t> ParseUtcTime(std::string_view text);
// The same form, seconds precision.
std::string FormatUtcTime(std::int64_t epochMs);

}  // namespace server
