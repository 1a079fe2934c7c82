/*
 * Runs pairs of locale and text through IcuDateCulture and compares each result with the expected
 * DateTime, or with no date where the text must be refused. The tables below share one
 * parameterised test body, which fixes the zone to Europe/Warsaw so that text with an offset has a
 * single known local time. Plain tests then cover an unknown locale, the invariant text form and
 * the choice of culture from environment variables. That last test changes the environment of the
 * whole process.
 */
#include "engine/device/DateCulture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

// An empty expected value means the text must be refused, not that the result is left unchecked.
struct Case {
    const char* locale;
    const char* text;
    std::optional<DateTime> expected;
};

// Parts left out are zero, so At(2019, 4, 3) is midnight, which is also what a text without a time
// must parse to.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) { return {y, mo, d, h, mi, s, ms}; }

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Failures then name the locale and text instead of dumping bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.locale << " \"" << c.text << "\""; }

class DateCultureTest : public ::testing::TestWithParam<Case> {};

TEST_P(DateCultureTest, ParsesExactlyWhatTheCultureMeans) {
    const Case& c = GetParam();
    const std::optional<DateTime> parsed = IcuDateCulture(c.locale, "Europe/Warsaw").Parse(c.text);
    // A fatal assertion, because the lines below dereference c.expected once parsed holds a value.
    // The message shows a date that was accepted by mistake.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << (parsed ? FormatInvariant(*parsed) : "no date");
    if (parsed) {
        EXPECT_EQ(FormatInvariant(*parsed), FormatInvariant(*c.expected));
        // The text comparison above gives a readable failure; this one also covers the
        // milliseconds, which the invariant text does not show.
        EXPECT_EQ(*parsed, *c.expected);
    }
}

// The same 03/04/2019 is 3 April for pl_PL and 4 March for en_US. A two-digit 19 becomes 2019, and
// text that starts with the year reads as year, month, day even under pl_PL.
INSTANTIATE_TEST_SUITE_P(
    DayMonthOrder, DateCultureTest,
    ::testing::Values(Case{"pl_PL", "03/04/2019 14:05:09", At(2019, 4, 3, 14, 5, 9)},
                      Case{"en_US", "03/04/2019 14:05:09", At(2019, 3, 4, 14, 5, 9)},
                      Case{"pl_PL", "3.04.2019", At(2019, 4, 3)},
                      Case{"pl_PL", "03.04.2019, 14:05", At(2019, 4, 3, 14, 5)},
                      Case{"en_US", "3/4/19", At(2019, 3, 4)},
                      Case{"de_DE", "04.03.19", At(2019, 3, 4)},
                      Case{"pl_PL", "2019/04/03 08:00", At(2019, 4, 3, 8)}));

// With a marker the hour runs from 1 to 12: 12:30 am is 0:30 and 12:30 PM stays 12:30, while 13
// and 0 are refused. U+202F, a narrow no-break space, must work like a plain space before PM.
INSTANTIATE_TEST_SUITE_P(
    TwelveHourClock, DateCultureTest,
    ::testing::Values(Case{"en_US", "3/4/2019, 2:05:09 PM", At(2019, 3, 4, 14, 5, 9)},
                      Case{"en_US", "3/4/19, 2:05:09\u202FPM", At(2019, 3, 4, 14, 5, 9)},
                      Case{"en_US", "3/4/2019 12:30 am", At(2019, 3, 4, 0, 30)},
                      Case{"en_US", "3/4/2019 12:30 PM", At(2019, 3, 4, 12, 30)},
                      Case{"en_US", "3/4/2019 13:05 PM", std::nullopt},
                      Case{"en_US", "3/4/2019 0:05 AM", std::nullopt}));

// Polish has an abbreviated and an inflected month name, so both mar and marca must give month 3.
INSTANTIATE_TEST_SUITE_P(
    WrittenOut, DateCultureTest,
    ::testing::Values(Case{"pl_PL", "15 mar 2019, 14:05:09", At(2019, 3, 15, 14, 5, 9)},
                      Case{"pl_PL", "15 marca 2019 14:05:09", At(2019, 3, 15, 14, 5, 9)},
                      Case{"en_US", "Mar 15, 2019, 2:05:09\u202FPM", At(2019, 3, 15, 14, 5, 9)},
                      Case{"en_US", "Mar 15, 2019, 2:05:09 PM", At(2019, 3, 15, 14, 5, 9)},
                      Case{"en_US", "March 15, 2019", At(2019, 3, 15)}));

// ISO 8601 reads the same in every culture; a zone converts to Warsaw time.
INSTANTIATE_TEST_SUITE_P(
    Iso8601, DateCultureTest,
    ::testing::Values(Case{"pl_PL", "2019-03-15T14:05:09", At(2019, 3, 15, 14, 5, 9)},
                      Case{"en_US", "2019-03-15T14:05:09", At(2019, 3, 15, 14, 5, 9)},
                      Case{"en_US", "2019-03-15", At(2019, 3, 15)},
                      Case{"pl_PL", "2019-03-15 14:05:09.1234", At(2019, 3, 15, 14, 5, 9, 123)},
                      Case{"pl_PL", "2019-03-15T14:05:09Z", At(2019, 3, 15, 15, 5, 9)},
                      Case{"en_US", "2019-07-15T14:05:09+02:00", At(2019, 7, 15, 14, 5, 9)},
                      Case{"en_US", "2019-12-31T23:30:00-01:00", At(2020, 1, 1, 1, 30)},
                      Case{"pl_PL", "2019-13-01", std::nullopt},
                      Case{"pl_PL", "2019-03-15T14:05:09+25:00", std::nullopt},
                      Case{"pl_PL", "2019-03-15T24:00:00", std::nullopt}));

// A valid date followed by anything, or an impossible date, is no date.
INSTANTIATE_TEST_SUITE_P(
    Invalid, DateCultureTest,
    ::testing::Values(Case{"pl_PL", "", std::nullopt}, Case{"pl_PL", "   ", std::nullopt},
                      Case{"pl_PL", "wczoraj", std::nullopt},
                      Case{"en_US", "03/04/2019 14:05:09 junk", std::nullopt},
                      Case{"en_US", "Mar 15, 2019, 2:05:09 PM tomorrow", std::nullopt},
                      Case{"pl_PL", "31/04/2019", std::nullopt}, Case{"pl_PL", "29.02.2019", std::nullopt},
                      Case{"pl_PL", "29.02.2020", At(2020, 2, 29)}, Case{"en_US", "3/4/219", std::nullopt},
                      Case{"en_US", "3/4-2019", std::nullopt}, Case{"pl_PL", "03.04.2019 14:5", std::nullopt},
                      Case{"pl_PL", "03.04.2019 14:05:60", std::nullopt}));

TEST(IcuDateCultureTest, AnUnknownLocaleIsSaidAndStillReadsIso8601) {
    LogCapture log;
    IcuDateCulture known("pl_PL");
    // The capture starts before the first constructor, so this proves that a known locale logs
    // nothing and the warning below belongs to xx_YY.
    EXPECT_TRUE(log.Entries().empty());
    IcuDateCulture unknown("xx_YY");
    EXPECT_TRUE(log.Contains("Unknown locale 'xx_YY'", LogLevel::Warning));
    EXPECT_EQ(unknown.Parse("2019-03-15"), At(2019, 3, 15));
}

TEST(DateTimeTest, InvariantFormIsMonthDayYearAnd24HourTime) {
    EXPECT_EQ(FormatInvariant(At(2019, 3, 15, 14, 5, 9)), "03/15/2019 14:05:09");
    // The year is padded to four digits, so 987 is written as 0987.
    EXPECT_EQ(FormatInvariant(At(987, 12, 1)), "12/01/0987 00:00:00");
}

// LC_ALL wins over LC_TIME, which wins over LANG, and an empty value counts as unset. The name is
// cut at the dot or the at sign, so de_DE@euro gives de_DE. C, or no variable at all, gives en_US.
TEST(CultureFromEnvironmentTest, ReadsTheFirstSetVariableWithoutEncoding) {
    struct Env {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* expected;
    };
    for (const Env& e : {Env{nullptr, nullptr, "pl_PL.UTF-8", "pl_PL"}, Env{"de_DE@euro", nullptr, "pl_PL", "de_DE"},
                         Env{"", "en_GB.UTF-8", "pl_PL", "en_GB"}, Env{nullptr, nullptr, "C.UTF-8", "en_US"},
                         Env{nullptr, nullptr, nullptr, "en_US"}}) {
        // A null value is actively unset, otherwise a variable from the previous row or from the
        // machine would decide the result.
        for (auto [name, value] : {std::pair{"LC_ALL", e.lcAll}, {"LC_TIME", e.lcTime}, {"LANG", e.lang}}) {
            if (value == nullptr)
                ::unsetenv(name);
            else
                ::setenv(name, value, 1);
        }
        EXPECT_EQ(CultureFromEnvironment(), e.expected);
    }
}

}  // namespace
}  // namespace engine
