/*
 * Checks a date and time field by field against the Gregorian calendar and prints it in a fixed
 * layout that no culture changes.
 */
#include "engine/device/DateTime.h"

#include <cstdio>

namespace engine {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

bool IsValidDateTime(const DateTime& v) {
    // The month range has to be tested before DaysInMonth, which indexes its table with month - 1;
    // 29 February passes for 2000 but not for 1900.
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 && v.minute <= 59 &&
           v.second >= 0 && v.second <= 59 && v.millisecond >= 0 && v.millisecond <= 999;
}

std::string FormatInvariant(const DateTime& v) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", v.month, v.day, v.year, v.hour, v.minute,
                  v.second);
    return text;
}

}  // namespace engine
