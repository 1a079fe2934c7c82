/*
 * Turns date text into a DateTime by trying three readers in turn: ISO form, three numbers in the
 * culture's field order, and the culture's written-out patterns. The text is first normalized, and
 * a reader succeeds only if it uses all of it. The constructor prepares the patterns, field order,
 * AM/PM markers and time zone once, and parsing only reads them. Only ISO text that carries an
 * offset is converted to the local zone; everything else is taken as written. The culture's name
 * can come from the process environment.
 */
#include "engine/device/DateCulture.h"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// ---- civil days (proleptic Gregorian), for zone conversion ----

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end and gives the months
    // before it a regular pattern. January and February therefore belong to the year before:
    // 1970-01-01 is worked out as year 1969, day 306.
    y -= m <= 2;
    // Rounds down for negative years as well: -1 gives era -1 and year 399 of that era, where
    // plain division would give era 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // For m above 2 the -3 wraps in unsigned arithmetic and still lands on 0 to 9. March 1 gives 0
    // and April 1 gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Shifts the count so that 1970-01-01 is day 0: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr std::int64_t msPerDay = 86'400'000;

// Reads the fields as UTC, with no zone applied; FromEpochMilliseconds is the inverse.
std::int64_t EpochMilliseconds(const DateTime& v) {
    const std::int64_t days = DaysFromCivil(v.year, static_cast<unsigned>(v.month), static_cast<unsigned>(v.day));
    return days * msPerDay + ((v.hour * 60 + v.minute) * 60 + v.second) * 1000 + v.millisecond;
}

DateTime FromEpochMilliseconds(std::int64_t ms) {
    std::int64_t days = ms / msPerDay;
    std::int64_t rest = ms % msPerDay;
    // Division rounds toward zero, so times before 1970 leave a negative rest. For -1 ms, day 0
    // and rest -1 become day -1 and 86,399,999, which is 1969-12-31 23:59:59.999.
    if (rest < 0) {
        rest += msPerDay;
        --days;
    }
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days passed so far, so dividing by 365 cannot run into the
    // next year. For 1970-01-01, doe is 135080 and (135080 - 92 + 3 - 0) / 365 gives 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    DateTime v;
    // January and February were counted with the previous year, so one is added back: 369 + 4 *
    // 400 + 1 = 1970.
    v.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    v.month = static_cast<int>(m);
    v.day = static_cast<int>(d);
    v.hour = static_cast<int>(rest / 3'600'000);
    v.minute = static_cast<int>(rest / 60'000 % 60);
    v.second = static_cast<int>(rest / 1000 % 60);
    v.millisecond = static_cast<int>(rest % 1000);
    return v;
}

// ---- a tiny cursor over ASCII text ----

class Cursor {
public:
    explicit Cursor(std::string_view t) : text(t) {}
    bool AtEnd() const { return position == text.size(); }
    char Peek() const { return AtEnd() ? '\0' : text[position]; }
    bool Take(char c) {
        // Peek also returns '\0' at the end of the text, so AtEnd is needed to keep Take('\0')
        // from stepping past it.
        if (Peek() != c || AtEnd()) return false;
        ++position;
        return true;
    }
    // Exactly `min`..`max` digits.
    std::optional<int> Number(std::size_t min, std::size_t max, std::size_t* count = nullptr) {
        // Stops at max even if more digits follow, leaving them for the next read to reject, and
        // consumes nothing when there are fewer than min. The callers' limit of four digits keeps
        // value far from overflow.
        std::size_t n = 0;
        int value = 0;
        while (n < max && position + n < text.size() && std::isdigit(static_cast<unsigned char>(text[position + n]))) {
            value = value * 10 + (text[position + n] - '0');
            ++n;
        }
        if (n < min) return std::nullopt;
        position += n;
        if (count != nullptr) *count = n;
        return value;
    }
    // Fraction digits after a "." as milliseconds (more digits are read and dropped).
    std::optional<int> Fraction() {
        std::size_t digits = 0;
        int ms = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            // Digits past the third are skipped rather than rounded, so any length fits: "5" gives
            // 500 and "1239" gives 123.
            if (digits < 3) ms = ms * 10 + (Peek() - '0');
            ++digits;
            ++position;
        }
        if (digits == 0) return std::nullopt;
        for (std::size_t i = digits; i < 3; ++i) ms *= 10;
        return ms;
    }
    void SkipSpaces() {
        while (Peek() == ' ') ++position;
    }
    // Matches `word` ignoring ASCII case.
    bool TakeWord(std::string_view word) {
        // An empty word must not match: it would fit anywhere, and an empty AM marker would make
        // ReadTime take every time as a morning one.
        if (word.empty() || text.size() - position < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[position + i])) !=
                std::tolower(static_cast<unsigned char>(word[i])))
                return false;
        position += word.size();
        return true;
    }

private:
    std::string_view text;
    std::size_t position = 0;
};

// Trims and turns the no-break spaces cultures put before AM/PM or between
// date parts into plain spaces, so "2:05 PM" and "2:05\u202FPM" read alike.
std::string Normalize(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // compare stops at the end of the text, so a cut-off sequence is copied as it is. The
        // extra step of i skips the remaining bytes of the space just replaced.
        if (text.compare(i, 3, "\xE2\x80\xAF") == 0 || text.compare(i, 3, "\xE2\x80\x87") == 0) {
            out += ' ';
            i += 2;
        } else if (text.compare(i, 2, "\xC2\xA0") == 0) {
            out += ' ';
            i += 1;
        } else if (text[i] == '\t') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::optional<int> FullYear(int year, std::size_t digits) {
    // The count of digits decides, not the value: "0019" stays year 19 while "19" becomes 2019.
    // One or three digits are refused.
    if (digits == 4) return year;
    // Two-digit years fall in 1950..2049.
    if (digits == 2) return year < 50 ? 2000 + year : 1900 + year;
    return std::nullopt;
}

// "HH:mm[:ss[.fff]]" with an optional AM/PM marker; false when malformed.
bool ReadTime(Cursor& in, DateTime& value, std::string_view am, std::string_view pm) {
    // The value is written only after everything has been read. A 24-hour value is not
    // range-checked here; the caller does that with IsValidDateTime.
    std::optional<int> hour = in.Number(1, 2);
    if (!hour || !in.Take(':')) return false;
    std::optional<int> minute = in.Number(2, 2);
    if (!minute) return false;
    int second = 0;
    int ms = 0;
    if (in.Take(':')) {
        std::optional<int> s = in.Number(2, 2);
        if (!s) return false;
        second = *s;
        if (in.Take('.') || in.Take(',')) {
            std::optional<int> fraction = in.Fraction();
            if (!fraction) return false;
            ms = *fraction;
        }
    }
    in.SkipSpaces();
    const bool isAm = in.TakeWord(am) || in.TakeWord("AM");
    const bool isPm = !isAm && (in.TakeWord(pm) || in.TakeWord("PM"));
    if (isAm || isPm) {
        // With a marker the hour must be 1 to 12, so "13:05 PM" is refused. Then 12 AM becomes 0,
        // 12 PM stays 12 and 2 PM becomes 14.
        if (*hour < 1 || *hour > 12) return false;
        *hour = *hour % 12 + (isPm ? 12 : 0);
    }
    value.hour = *hour;
    value.minute = *minute;
    value.second = second;
    value.millisecond = ms;
    return true;
}

// Reads a date with an optional time and zone. offsetMinutes stays empty when no zone is given,
// and it means something only when a date is returned.
std::optional<DateTime> ParseIso(std::string_view text, std::optional<std::int64_t>& offsetMinutes) {
    Cursor in(text);
    DateTime v;
    std::optional<int> year = in.Number(4, 4);
    if (!year || !in.Take('-')) return std::nullopt;
    std::optional<int> month = in.Number(2, 2);
    if (!month || !in.Take('-')) return std::nullopt;
    std::optional<int> day = in.Number(2, 2);
    if (!day) return std::nullopt;
    v.year = *year;
    v.month = *month;
    v.day = *day;
    if (in.Take('T') || in.Take('t') || in.Take(' ')) {
        std::optional<int> hour = in.Number(2, 2);
        if (!hour || !in.Take(':')) return std::nullopt;
        std::optional<int> minute = in.Number(2, 2);
        if (!minute) return std::nullopt;
        v.hour = *hour;
        v.minute = *minute;
        if (in.Take(':')) {
            std::optional<int> second = in.Number(2, 2);
            if (!second) return std::nullopt;
            v.second = *second;
            if (in.Take('.') || in.Take(',')) {
                std::optional<int> fraction = in.Fraction();
                if (!fraction) return std::nullopt;
                v.millisecond = *fraction;
            }
        }
        if (in.Take('Z') || in.Take('z')) {
            offsetMinutes = 0;
        } else if (in.Peek() == '+' || in.Peek() == '-') {
            const int sign = in.Peek() == '-' ? -1 : 1;
            in.Take(in.Peek());
            std::optional<int> hours = in.Number(2, 2);
            if (!hours) return std::nullopt;
            // The colon is optional, so "+05:30" and "+0530" both give 330. The sign covers hours
            // and minutes together: "-03:30" gives -210.
            in.Take(':');
            std::optional<int> minutes = in.Number(2, 2);
            if (!minutes || *hours > 23 || *minutes > 59) return std::nullopt;
            offsetMinutes = sign * (*hours * 60 + *minutes);
        }
    }
    // Leftover text fails the whole read, which lets Parse go on to the next reader. "2019-03-15
    // 2:05 PM" fails earlier, on its one-digit hour, and is then read by ParseNumeric as 14:05.
    if (!in.AtEnd() || !IsValidDateTime(v)) return std::nullopt;
    return v;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Day, month and year as the culture's short date pattern orders them.
std::string FieldOrder(const icu::Locale& locale) {
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    if (simple == nullptr) return "MDY";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    std::string order;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern[i];
        // Letters between quotes are literal text in a pattern, not fields, and must not count
        // toward the order.
        if (c == u'\'') quoted = !quoted;
        if (quoted) continue;
        const char field = c == u'd' ? 'D' : c == u'M' || c == u'L' ? 'M' : c == u'y' ? 'Y' : '\0';
        // Only a field's first letter counts, so "dd/MM/yy" gives "DMY". A pattern that lacks one
        // of the three falls back to "MDY".
        if (field != '\0' && order.find(field) == std::string::npos) order += field;
    }
    return order.size() == 3 ? order : "MDY";
}

std::vector<std::unique_ptr<icu::SimpleDateFormat>> WrittenFormats(const icu::Locale& locale) {
    std::vector<std::unique_ptr<icu::SimpleDateFormat>> formats;
    const icu::DateFormat::EStyle dateStyles[] = {icu::DateFormat::kMedium, icu::DateFormat::kLong,
                                                   icu::DateFormat::kFull};
    const icu::DateFormat::EStyle timeStyles[] = {icu::DateFormat::kNone, icu::DateFormat::kShort,
                                                   icu::DateFormat::kMedium};
    for (auto dateStyle : dateStyles) {
        for (auto timeStyle : timeStyles) {
            std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, locale));
            auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
            if (simple == nullptr) continue;
            // simple points to the same object, whose ownership passes to the formats list below.
            format.release();
            icu::UnicodeString pattern;
            simple->toPattern(pattern);
            // Typed and server texts use plain spaces where the culture writes
            // no-break ones (before AM/PM); the input is normalized the same way.
            pattern.findAndReplace(icu::UnicodeString(u'\u202F'), icu::UnicodeString(u' '));
            pattern.findAndReplace(icu::UnicodeString(u'\u00A0'), icu::UnicodeString(u' '));
            simple->applyPattern(pattern);
            // A lenient format would roll an impossible date over, such as February 30 into March,
            // instead of refusing it.
            simple->setLenient(false);
            // With GMT the parsed instant breaks back into exactly the fields that were written,
            // with no zone shift. The format takes ownership of the zone, hence the clone.
            simple->adoptTimeZone(icu::TimeZone::getGMT()->clone());
            formats.emplace_back(simple);
        }
    }
    return formats;
}

// ICU takes any well-formed name and quietly falls back to its root rules
// (year first, 24 hours); a name it has no data for deserves a warning.
bool IsKnownLanguage(const icu::Locale& locale) {
    if (locale.isBogus() || std::string_view(locale.getLanguage()).empty()) return false;
    int32_t count = 0;
    const icu::Locale* available = icu::DateFormat::getAvailableLocales(count);
    // Only the language is compared, so a known language with an unusual region raises no warning.
    for (int32_t i = 0; i < count; ++i)
        if (std::string_view(available[i].getLanguage()) == locale.getLanguage()) return true;
    return false;
}

}  // namespace

struct IcuDateCulture::IcuState {
    std::vector<std::unique_ptr<icu::SimpleDateFormat>> writtenFormats;
    std::unique_ptr<icu::TimeZone> zone;
};

// Defined here because the unique_ptr can delete IcuState only where that type is complete.
IcuDateCulture::~IcuDateCulture() = default;

IcuDateCulture::IcuDateCulture(std::string locale, std::string zone) : icu(std::make_unique<IcuState>()) {
    const icu::Locale icuLocale(locale.c_str());
    icu->writtenFormats = WrittenFormats(icuLocale);
    // An empty zone name means the system's zone. ICU answers an unknown name with a zone that
    // behaves like GMT, not with null.
    icu->zone.reset(zone.empty() ? icu::TimeZone::createDefault() : icu::TimeZone::createTimeZone(zone.c_str()));
    fieldOrder = FieldOrder(icuLocale);
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icuLocale, status);
    int32_t count = 0;
    const icu::UnicodeString* markers = U_SUCCESS(status) ? symbols.getAmPmStrings(count) : nullptr;
    // The strings belong to symbols, which ends with the constructor, so they are copied as UTF-8.
    if (markers != nullptr && count == 2) {
        am = ToUtf8(markers[0]);
        pm = ToUtf8(markers[1]);
    }
    if (!IsKnownLanguage(icuLocale))
        Log::Warning("Unknown locale '" + locale + "'; dates are read by the root culture's rules");
}

std::optional<DateTime> IcuDateCulture::Parse(std::string_view raw) const {
    const std::string text = Normalize(raw);
    if (text.empty()) return std::nullopt;
    std::optional<std::int64_t> offsetMinutes;
    if (std::optional<DateTime> iso = ParseIso(text, offsetMinutes)) {
        if (!offsetMinutes) return iso;
        // Taking the offset away gives UTC: 12:00+02:00 becomes 10:00, which ToLocal then moves to
        // the configured zone.
        DateTime utc = FromEpochMilliseconds(EpochMilliseconds(*iso) - *offsetMinutes * 60'000);
        return ToLocal(utc);
    }
    // Tried after ISO, whose order is the same in every culture, and before the slower trial of
    // all written patterns.
    if (std::optional<DateTime> numeric = ParseNumeric(text)) return numeric;
    return ParseWritten(text);
}

std::optional<DateTime> IcuDateCulture::ToLocal(const DateTime& utc) const {
    const std::int64_t utcMs = EpochMilliseconds(utc);
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false says that the instant is UTC rather than local time. Both offsets are in
    // milliseconds and must be added: in a zone one hour ahead with one hour of summer time, 10:00
    // becomes 12:00.
    icu->zone->getOffset(static_cast<UDate>(utcMs), false, rawOffset, dstOffset, status);
    if (U_FAILURE(status)) return utc;
    DateTime local = FromEpochMilliseconds(utcMs + rawOffset + dstOffset);
    // The shift can carry a date at the edge of the valid range beyond it, so the result is
    // checked again.
    if (!IsValidDateTime(local)) return std::nullopt;
    return local;
}

std::optional<DateTime> IcuDateCulture::ParseNumeric(std::string_view text) const {
    Cursor in(text);
    std::size_t digits[3] = {};
    int numbers[3] = {};
    char separator = '\0';
    for (int i = 0; i < 3; ++i) {
        std::optional<int> n = in.Number(1, 4, &digits[i]);
        if (!n) return std::nullopt;
        numbers[i] = *n;
        if (i == 2) break;
        const char c = in.Peek();
        // Both separators must be the same, so "15/03-2019" is not a numeric date.
        if ((c != '/' && c != '.' && c != '-') || (separator != '\0' && c != separator)) return std::nullopt;
        separator = c;
        in.Take(c);
    }
    // Four leading digits can only be a year and override the culture. Otherwise "03/04/2019" is
    // March 4 with "MDY" and April 3 with "DMY".
    const std::string order = digits[0] == 4 ? "YMD" : fieldOrder;
    DateTime v;
    std::size_t yearDigits = 0;
    for (int i = 0; i < 3; ++i) {
        switch (order[static_cast<std::size_t>(i)]) {
            // A day or month of more than two digits becomes 0, which leaves its refusal to the
            // validity check at the end.
            case 'D': v.day = digits[i] <= 2 ? numbers[i] : 0; break;
            case 'M': v.month = digits[i] <= 2 ? numbers[i] : 0; break;
            default:
                v.year = numbers[i];
                yearDigits = digits[i];
                break;
        }
    }
    std::optional<int> year = FullYear(v.year, yearDigits);
    if (!year) return std::nullopt;
    v.year = *year;

    if (!in.AtEnd()) {
        // A time must be set off by a comma, a space or a T. The space is only peeked at, because
        // SkipSpaces consumes it.
        const bool separated = in.Take(',') || in.Peek() == ' ' || in.Take('T');
        in.SkipSpaces();
        if (!separated || !ReadTime(in, v, am, pm)) return std::nullopt;
    }
    if (!in.AtEnd() || !IsValidDateTime(v)) return std::nullopt;
    return v;
}

std::optional<DateTime> IcuDateCulture::ParseWritten(std::string_view text) const {
    const icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The first pattern that takes the whole text wins, in the order WrittenFormats built them.
    // Each attempt needs a fresh position, since a parse moves it or records an error in it.
    for (const auto& format : icu->writtenFormats) {
        icu::ParsePosition position(0);
        const UDate parsed = format->parse(input, position);
        // A parse that stops early has matched a prefix: "Mar 15, 2019 junk".
        if (position.getErrorIndex() != -1 || position.getIndex() != input.length()) continue;
        DateTime v = FromEpochMilliseconds(static_cast<std::int64_t>(parsed));
        if (IsValidDateTime(v)) return v;
    }
    return std::nullopt;
}

std::string CultureFromEnvironment() {
    // The first variable that is set and not empty decides, in the usual POSIX order of
    // precedence; later ones are not consulted even if it names "C".
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0') continue;
        std::string name(value);
        // Drops the encoding and modifier: "de_DE.UTF-8" becomes "de_DE", and "C.UTF-8" becomes
        // "C", which then maps to "en_US".
        name = name.substr(0, name.find_first_of(".@"));
        if (name == "C" || name == "POSIX" || name.empty()) return "en_US";
        return name;
    }
    return "en_US";
}

}  // namespace engine
