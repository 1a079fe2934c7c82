#pragma once
// A calendar date and wall-clock time as people read it (no time zone): what
// a culture's date text means once parsed.

#include <compare>
#include <string>

namespace engine {

struct DateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    auto operator<=>(const DateTime&) const = default;
};

// The invariant "MM/dd/yyyy HH:mm:ss" form, e.g. "03/15/2019 14:05:09".
std::string FormatInvariant(const DateTime& value);

// Whether the fields name a real Gregorian date and time.
bool IsValidDateTime(const DateTime& value);

}  // namespace engine
