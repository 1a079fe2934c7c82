#pragma once
// Reading date-and-time texts the way the device's culture writes them.
//
//   IDateCulture::Parse(text)   the date and time, or nothing when the text is not one
//   IcuDateCulture(locale)      the culture's rules from ICU ("pl_PL", "en_US")
//   CultureFromEnvironment()    the locale name of LC_ALL, LC_TIME or LANG
//
// Accepted, in this order:
//   - ISO 8601 ("2019-03-15", "2019-03-15T14:05:09", with ".123", "Z" or an
//     offset such as "+01:00"), whatever the culture; a text with a zone is
//     converted to the device's time zone.
//   - Numeric dates in the culture's order of day, month and year, with "/",
//     "." or "-" between them ("03/04/2019" is 3 April in pl_PL, 4 March in
//     en_US; a four-digit first number always starts a year), optionally
//     followed by a 24-hour time or a 12-hour time with AM/PM.
//   - The culture's written-out forms ("3 kwi 2019, 14:05:09",
//     "Mar 4, 2019, 2:05:09 PM"), matched whole, never a prefix.
// A text must be used up completely: trailing characters make it invalid,
// and so do impossible dates (31 April) and times (24:00, 13:00 PM).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/DateTime.h"

namespace engine {

class IDateCulture {
public:
    virtual ~IDateCulture() = default;
    virtual std::optional<DateTime> Parse(std::string_view text) const = 0;
};

class IcuDateCulture final : public IDateCulture {
public:
    // `timeZone` is an Olson ID ("Europe/Warsaw") for converting texts that
    // carry a zone; empty means the device's zone.
    explicit IcuDateCulture(std::string locale, std::string timeZone = {});
    ~IcuDateCulture() override;
    IcuDateCulture(const IcuDateCulture&) = delete;
    IcuDateCulture& operator=(const IcuDateCulture&) = delete;

    std::optional<DateTime> Parse(std::string_view text) const override;

private:
    std::optional<DateTime> ParseNumeric(std::string_view text) const;
    std::optional<DateTime> ParseWritten(std::string_view text) const;
    std::optional<DateTime> ToLocal(const DateTime& utc) const;

    // The culture's written-out formats and the zone, made once: building
    // them costs far more than parsing with them.
    struct IcuState;

    std::unique_ptr<IcuState> icu;
    std::string fieldOrder;  // "DMY", "MDY" or "YMD"
    std::string am;
    std::string pm;
};

// "pl_PL" from LC_ALL, LC_TIME or LANG ("pl_PL.UTF-8@euro"); "en_US" when they
// are unset, "C" or "POSIX".
std::string CultureFromEnvironment();

}  // namespace engine
