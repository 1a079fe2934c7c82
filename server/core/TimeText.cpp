/*
 * Converts between UTC text and epoch milliseconds using the C library's calendar functions.
 */
#include "server/core/TimeText.h"

#include <ctime>

namespace server {

std::optional<std::int64_t> ParseUtcTime(std::string_view text) {
    const std::string terminated(text);
    // strptime stops at a NUL, so text with one inside would otherwise pass on its first part
    // alone.
    if (terminated.size() != text.size() || terminated.find('\0') != std::string::npos) return std::nullopt;
    std::tm tm{};
    const char* end = strptime(terminated.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
    if (end == nullptr || *end != '\0') return std::nullopt;
    // Operators' moments lie within these years; wider ones would overflow
    // the milliseconds.
    if (tm.tm_year < 1970 - 1900 || tm.tm_year > 9999 - 1900) return std::nullopt;
    // timegm reads the fields as UTC, whatever the local time zone: 1970-01-02T00:00:00Z gives
    // 86400000.
    return static_cast<std::int64_t>(timegm(&tm)) * 1000;
}

std::string FormatUtcTime(std::int64_t epochMs) {
    // The division drops the milliseconds, so 1999 prints as second 1.
    const auto seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace server
