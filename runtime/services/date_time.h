// Local date-times as the run time knows them: wall-clock readings without a time zone.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include "base/gbk_text.h"

// Milliseconds from 1970-01-01 00:00:00 to the date-time, both read on the local wall clock.
struct DateTime {
  int64_t local_ms = 0;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

enum class TimeUnit { kDay, kHour, kMinute, kSecond };

// The local date-time now, to the millisecond.
DateTime TimeNow();

// "2024-03-05 14:07:09", "2024-3-5 14:07" or "2024-03-05"; "/" may stand for "-", and blanks
// around the text are ignored. Nothing when the text is no such date-time or names no real
// day or time (2023-02-29, 24:00).
std::optional<DateTime> TextToTime(const GbkText& text);

// From earlier to later in whole units, cut toward zero; negative when later is the earlier.
int64_t TimeDifference(DateTime later, DateTime earlier, TimeUnit unit);

// The name stamp of a date-time: the whole seconds from the local 1970-01-01 08:00:00 to it in
// decimal, then its milliseconds in three digits (13 digits from 2001 to 2286; on a clock at
// UTC+8 it is the Unix time in milliseconds). Seconds and milliseconds come from the one value,
// so a stamp never mixes two clock readings.
GbkText TimeStampText(DateTime time);
