/*
 * Decides whether one dotted version text satisfies another. Both texts are cut at full stops, the
 * pieces are read as 32-bit numbers, and the numbers are compared position by position.
 * CompareVersions first parses each piece just to check it, so the later dereferences never meet
 * an empty optional.
 */
#include "app/ValidationSystem/VersionComparison.h"

#include <charconv>
#include <limits>
#include <vector>

namespace app {

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The parts are views into the caller's text, which must outlive them. There is at least one part:
// "" gives one empty part, and "1." gives "1" and "".
std::vector<std::string_view> SplitAtFullStops(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t stop = text.find('.');
        parts.push_back(text.substr(0, stop));
        if (stop == std::string_view::npos) return parts;
        text.remove_prefix(stop + 1);
    }
}

}  // namespace

std::optional<std::int32_t> ParseVersionComponent(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take a second sign; only digits may follow.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    // Read in 64 bits so that -2147483648 fits: its magnitude is one more than a 32-bit integer
    // can hold before the sign is applied.
    std::int64_t magnitude = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (status != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

VersionVerdict CompareVersions(std::string_view applicationVersion, std::string_view requiredVersion) {
    const auto application = SplitAtFullStops(applicationVersion);
    const auto required = SplitAtFullStops(requiredVersion);
    // Any unreadable part refuses the version, whatever the shapes; looking at
    // them first names the real fault rather than a mere difference in length.
    for (const auto part : required) {
        if (!ParseVersionComponent(part)) return VersionVerdict::UnreadableRequired;
    }
    for (const auto part : application) {
        if (!ParseVersionComponent(part)) return VersionVerdict::UnreadableApplication;
    }
    if (application.size() != required.size()) return VersionVerdict::DifferentShape;
    for (std::size_t i = 0; i < application.size(); ++i) {
        // Numbers are compared, not characters, so 1.10 satisfies 1.9, and 1.05 equals 1.5.
        if (*ParseVersionComponent(application[i]) < *ParseVersionComponent(required[i])) return VersionVerdict::Older;
    }
    return VersionVerdict::Accepted;
}

}  // namespace app
