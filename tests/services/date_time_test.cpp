/*
 * Checks the date and time service with table-driven cases. TextToTime turns text into a DateTime
 * whose local_ms counts milliseconds of wall-clock time from 1970-01-01 00:00. TimeDifference
 * counts whole units between two such values, and TimeStampText renders one as a string of digits.
 * The stamp tests fix that string to local_ms less eight hours. The last test sets TZ to UTC+8 and
 * checks that the stamp of TimeNow then falls within the system clock's Unix milliseconds around
 * the call.
 */
#include "runtime/services/date_time.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <optional>

namespace {

constexpr int64_t kDayMs = 86400000;

// One parse case; local_ms is nullopt when TextToTime must refuse the text.
struct ParseCase {
  const char* text;
  std::optional<int64_t> local_ms;
};

// Accepted forms include slashes, one-digit fields, a missing seconds or time part, and
// surrounding spaces. 2024-02-29 23:59:59 gives 1709251199000, the count its wall time would give
// read as UTC. Refused texts are impossible dates and times (no 29 February in 2023, hour 24,
// minute 60), a missing space before the time, an hour alone, trailing text, a two-digit year,
// empty text and non-date text.
const ParseCase kParseCases[] = {
    {"1970-01-01 00:00:00", 0},
    {"1970-01-01 08:00:00", 8 * 3600000},
    {"2001-09-09 09:46:40", 1000000000000 + 8 * 3600000},
    {"1970-01-02", kDayMs},
    {"1970/1/2 0:01", kDayMs + 60000},
    {"  2024-02-29 23:59:59 ", 1709251199000},
    {"1969-12-31 23:59:59", -1000},
    {"2023-02-29", std::nullopt},
    {"2024-13-01", std::nullopt},
    {"2024-01-01 24:00:00", std::nullopt},
    {"2024-01-01 12:60", std::nullopt},
    {"2024-01-0112:00", std::nullopt},
    {"2024-01-01 12", std::nullopt},
    {"2024-01-01 12:00:00 x", std::nullopt},
    {"24-01-01", std::nullopt},
    {"", std::nullopt},
    {"现在", std::nullopt},
};

TEST(TextToTimeTest, ParsesDatesAndTimesAndRefusesOthers) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(c.text);
    // FromUtf8 is used because this table holds Chinese text; the ASCII-only tables below use
    // FromCString.
    std::optional<DateTime> time = TextToTime(GbkText::FromUtf8(c.text));
    ASSERT_EQ(time.has_value(), c.local_ms.has_value());
    if (time) {
      EXPECT_EQ(time->local_ms, *c.local_ms);
    }
  }
}

struct DifferenceCase {
  const char* later;
  const char* earlier;
  TimeUnit unit;
  int64_t expected;
};

// The result is later minus earlier, so swapping the two negates it. 2024-03-01 less 2024-02-28 is
// 2 days because 2024 has a 29 February.
const DifferenceCase kDifferenceCases[] = {
    {"2001-09-09 09:46:40", "1970-01-01 08:00:00", TimeUnit::kSecond, 1000000000},
    {"1970-01-01 08:00:00", "2001-09-09 09:46:40", TimeUnit::kSecond, -1000000000},
    {"2024-03-01", "2024-02-28", TimeUnit::kDay, 2},
    {"2024-01-01 10:59:59", "2024-01-01 10:00:00", TimeUnit::kMinute, 59},
    {"2024-01-02 09:00:00", "2024-01-01 10:00:00", TimeUnit::kHour, 23},
    {"2024-01-01 10:00:00", "2024-01-01 10:00:00", TimeUnit::kSecond, 0},
};

TEST(TimeDifferenceTest, CountsWholeUnitsFromEarlierToLater) {
  for (const DifferenceCase& c : kDifferenceCases) {
    SCOPED_TRACE(std::string(c.later) + " - " + c.earlier);
    EXPECT_EQ(TimeDifference(*TextToTime(GbkText::FromCString(c.later)), *TextToTime(GbkText::FromCString(c.earlier)), c.unit),
              c.expected);
  }
}

TEST(TimeDifferenceTest, CutsPartsOfAUnitTowardZero) {
  const DateTime start = *TextToTime("2024-01-01 10:00:00");
  // 1999 ms is one whole second with the rest dropped, and the reverse gives -1, not -2, so the
  // cut goes toward zero.
  EXPECT_EQ(TimeDifference(DateTime{start.local_ms + 1999}, start, TimeUnit::kSecond), 1);
  EXPECT_EQ(TimeDifference(start, DateTime{start.local_ms + 1999}, TimeUnit::kSecond), -1);
}

struct StampCase {
  int64_t ms_after;  // after 2001-09-09 09:46:40
  const char* stamp;
};

// Milliseconds always take three digits: 5 ms after the base prints as ...005 and 45 ms as ...045.
const StampCase kStampCases[] = {
    {0, "1000000000000"},
    {5, "1000000000005"},
    {45, "1000000000045"},
    {450, "1000000000450"},
    {1999, "1000000001999"},
};

TEST(TimeStampTextTest, SecondsSinceEightOClockThenThreeDigitsOfMilliseconds) {
  const DateTime base = *TextToTime("2001-09-09 09:46:40");
  for (const StampCase& c : kStampCases) {
    EXPECT_EQ(TimeStampText(DateTime{base.local_ms + c.ms_after}), GbkText::FromCString(c.stamp));
  }
  // One second earlier gives 999999999 seconds and 000 ms; the seconds part is not padded, so the
  // stamp shrinks to 12 digits.
  EXPECT_EQ(TimeStampText(*TextToTime("2001-09-09 09:46:39")), GbkText("999999999000")) << "12 digits before";
}

TEST(TimeStampTextTest, NowGivesThirteenDigits) {
  const GbkText stamp = TimeStampText(TimeNow());
  // Present-day stamps lie between 10^12 and 10^13, so they have thirteen digits.
  EXPECT_EQ(stamp.Length(), 13);
  EXPECT_TRUE(std::all_of(stamp.View().begin(), stamp.View().end(), [](char c) { return c >= '0' && c <= '9'; }));
}

TEST(TimeStampTextTest, OnAClockAtUtcPlusEightNowIsTheUnixTimeInMilliseconds) {
  // The pointer from getenv may be overwritten by the later setenv, so the old value is copied
  // into a string first. An absent TZ is later restored with unsetenv rather than set to some
  // value.
  const char* old_zone = std::getenv("TZ");
  const std::optional<std::string> saved_zone = old_zone ? std::optional<std::string>(old_zone) : std::nullopt;
  ::setenv("TZ", "CST-8", 1);  // POSIX form: eight hours east of UTC, no daylight saving
  ::tzset();
  // before and after bracket the call, so a stamp equal to the Unix time in ms must lie between
  // them.
  const int64_t before = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
  const int64_t stamp = std::stoll(TimeStampText(TimeNow()).Bytes());
  const int64_t after = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
  // The old zone is restored and tzset re-run, so tests after this one see the original zone.
  saved_zone ? ::setenv("TZ", saved_zone->c_str(), 1) : ::unsetenv("TZ");
  ::tzset();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
}

}  // namespace
