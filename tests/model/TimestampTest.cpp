// The timestamp text and the clock seam.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/ZolClock.hpp"

namespace {

using zolsolutions::detail::formatTimestamp;

// Milliseconds are rounded half away from zero, and the fraction is omitted when the rounded
// milliseconds are zero. Otherwise it always has three digits. Before the epoch the fraction
// counts up from the previous second: -0.1875 s is -187.5 ms, which rounds to -188, giving .812 of
// the second before.
TEST(Timestamp, FormatsUtcToTheRoundedMillisecond) {
    struct Case {
        double seconds;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1714979289.010, "2024-05-06T07:08:09.010Z"},
        {1714979289.0, "2024-05-06T07:08:09Z"},  // whole second: no fraction
        {1709251199.999, "2024-02-29T23:59:59.999Z"},
        {946684800.0, "2000-01-01T00:00:00Z"},
        {0.0, "1970-01-01T00:00:00Z"},
        {-2203891200.0, "1900-03-01T00:00:00Z"},
        // Halves go away from zero (values exact in binary, so these are true halves).
        {0.0625, "1970-01-01T00:00:00.063Z"},
        {-0.0625, "1969-12-31T23:59:59.937Z"},
        {-0.1875, "1969-12-31T23:59:59.812Z"},
        {0.0004, "1970-01-01T00:00:00Z"},
        // Rounding up carries into seconds, minutes and days.
        {1.9996, "1970-01-01T00:00:02Z"},
        {59.9996, "1970-01-01T00:01:00Z"},
        {86399.9996, "1970-01-02T00:00:00Z"},
        {-0.0001, "1970-01-01T00:00:00Z"},
        // Years beyond four digits use the expanded form instead of overflowing the field.
        {253402300799.999, "9999-12-31T23:59:59.999Z"},
        {253402300800.0, "+10000-01-01T00:00:00Z"},
        {-62167219200.0, "0000-01-01T00:00:00Z"},
        {-62167219201.0, "-0001-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatTimestamp(c.seconds), c.text) << std::to_string(c.seconds);
    }
}

// Every day of the four-digit years, at a pseudo-random moment of it, against the calendar of
// the standard library: the field widths, padding and carries of the usual form.
TEST(Timestamp, AgreesWithTheStandardCalendarOverFourDigitYears) {
    using namespace std::chrono;
    // Covers year 0 through 9999, every date printable in the four-digit form without a sign.
    const sys_days first{year{0} / January / 1};
    const sys_days last{year{9999} / December / 31};
    // A fixed seed, so every run checks the same moments.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (sys_days day = first; day <= last; day += days{1}) {
        // A 64-bit multiply-and-add step. Unsigned overflow wraps modulo 2^64, which is well
        // defined.
        state = state * 6364136223846793005u + 1442695040888963407u;
        // Takes the upper bits and reduces them to a millisecond within the day, 0 to 86,399,999.
        const auto millisecondOfDay = static_cast<std::int64_t>((state >> 17) % 86'400'000);
        const std::int64_t milliseconds =
            day.time_since_epoch().count() * 86'400'000 + millisecondOfDay;
        const year_month_day date{day};
        const hh_mm_ss<std::chrono::milliseconds> time{std::chrono::milliseconds(millisecondOfDay)};
        char expected[40];
        // Reference text from the standard calendar: the fraction is appended only when the
        // milliseconds are not zero, matching the formatter's rule.
        const int fraction = static_cast<int>(time.subseconds().count());
        std::snprintf(expected, sizeof expected, "%04d-%02u-%02uT%02d:%02d:%02d", int(date.year()),
                      unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                      int(time.minutes().count()), int(time.seconds().count()));
        std::string text = expected;
        if (fraction != 0) {
            std::snprintf(expected, sizeof expected, ".%03d", fraction);
            text += expected;
        }
        text += 'Z';
        // Dividing by 1000 is often inexact in binary, so the formatter's millisecond rounding
        // must recover the integer. ASSERT stops at the first mismatch instead of reporting
        // millions of failures.
        ASSERT_EQ(formatTimestamp(static_cast<double>(milliseconds) / 1000.0), text)
            << milliseconds;
    }
}

// Values too large for the calendar must give the same signed text as the matching infinity. NaN
// must throw std::invalid_argument.
TEST(Timestamp, ExtremeReadingsAreClampedNotUndefined) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double seconds : {inf, 1e300, std::numeric_limits<double>::max()}) {
        const std::string text = formatTimestamp(seconds);
        EXPECT_EQ(text.front(), '+') << text;
        EXPECT_EQ(text, formatTimestamp(inf));
    }
    for (double seconds : {-inf, -1e300, std::numeric_limits<double>::lowest()}) {
        const std::string text = formatTimestamp(seconds);
        EXPECT_EQ(text.front(), '-') << text;
        EXPECT_EQ(text, formatTimestamp(-inf));
    }
    EXPECT_THROW(formatTimestamp(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
}

TEST(Timestamp, ClockSeamReplacesAndRestoresTheSystemClock) {
    using zolsolutions::detail::nowSecondsSince1970;
    using zolsolutions::detail::setClockForTesting;
    // Replaces the clock with a fixed reading, which nowSecondsSince1970 must return unchanged.
    setClockForTesting([] { return 42.5; });
    EXPECT_EQ(nowSecondsSince1970(), 42.5);
    // An empty callable restores the system clock. The hour of tolerance allows for timing
    // differences but still catches a clock left at 42.5.
    setClockForTesting({});
    const double system =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(nowSecondsSince1970(), system, 3600.0);
}

}  // namespace
