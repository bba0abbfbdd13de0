/*
 * Converts between wall-clock date-times and a count of local milliseconds since 1970-01-01, using
 * std::chrono civil-day arithmetic so that no time zone is applied. TimeNow breaks the real-time
 * clock into local fields. TextToTime parses date text with small readers that each consume the
 * front of a string_view and report whether it matched. TimeDifference and TimeStampText work only
 * on the millisecond count.
 */
#include "runtime/services/date_time.h"

#include <time.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>

namespace {

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerDay = 86400 * kMsPerSecond;

// For example, 1970-01-02 00:00:01 plus 500 ms is 1 day, giving 86400000 + 1000 + 500 = 86401500.
int64_t MsFromCivil(std::chrono::year_month_day day, int hour, int minute, int second, int ms) {
  int64_t days = std::chrono::sys_days(day).time_since_epoch().count();
  return days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * kMsPerSecond + ms;
}

// Reads a decimal field of min_digits to max_digits digits and steps past it.
bool ReadField(std::string_view* text, std::size_t min_digits, std::size_t max_digits, int* value) {
  std::size_t digits = 0;
  // Counting can reach max_digits + 1, so a run that is too long is refused rather than split:
  // with four at most, "20245" fails instead of reading 2024.
  while (digits < text->size() && digits <= max_digits && (*text)[digits] >= '0' && (*text)[digits] <= '9') {
    ++digits;
  }
  if (digits < min_digits || digits > max_digits) return false;
  // The run holds only digits and is at most a few long, so it always fits an int and the
  // conversion cannot fail.
  std::from_chars(text->data(), text->data() + digits, *value);
  text->remove_prefix(digits);
  return true;
}

bool ReadSeparator(std::string_view* text, std::string_view allowed) {
  if (text->empty() || allowed.find(text->front()) == std::string_view::npos) return false;
  text->remove_prefix(1);
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // A text of blanks only gives an empty view.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

DateTime TimeNow() {
  timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local {};
  localtime_r(&now.tv_sec, &local);
  std::chrono::year_month_day day{std::chrono::year(local.tm_year + 1900),
                                  std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                  std::chrono::day(static_cast<unsigned>(local.tm_mday))};
  // A leap second (tm_sec 60) counts as the last millisecond-run of second 59.
  int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  // tv_nsec / 1000000 keeps the milliseconds within 0..999.
  return {MsFromCivil(day, local.tm_hour, local.tm_min, second, static_cast<int>(now.tv_nsec / 1000000))};
}

std::optional<DateTime> TextToTime(const GbkText& text) {
  std::string_view rest = TrimBlanks(text.View());
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadField(&rest, 4, 4, &year) || !ReadSeparator(&rest, "-/") || !ReadField(&rest, 1, 2, &month) ||
      !ReadSeparator(&rest, "-/") || !ReadField(&rest, 1, 2, &day)) {
    return std::nullopt;
  }
  if (!rest.empty()) {
    std::string_view time = TrimBlanks(rest);
    // Trimming removes the blanks that must separate the parts, so an unchanged size means there
    // was no gap: "2024-03-05T14:07" is refused.
    if (time.size() == rest.size()) return std::nullopt;  // the time must stand apart from the date
    if (!ReadField(&time, 1, 2, &hour) || !ReadSeparator(&time, ":") || !ReadField(&time, 1, 2, &minute)) {
      return std::nullopt;
    }
    // Seconds are optional; when a colon follows the minutes, seconds must follow it.
    if (!time.empty() && (!ReadSeparator(&time, ":") || !ReadField(&time, 1, 2, &second))) return std::nullopt;
    if (!time.empty()) return std::nullopt;
  }
  std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                   std::chrono::day(static_cast<unsigned>(day))};
  // date.ok() refuses days that do not exist, such as 2023-02-29, and month 0 or 13.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return DateTime{MsFromCivil(date, hour, minute, second, 0)};
}

int64_t TimeDifference(DateTime later, DateTime earlier, TimeUnit unit) {
  // Indexed by TimeUnit's order, so this table must follow that enum. Integer division cuts toward
  // zero.
  static constexpr int64_t kMsPerUnit[] = {kMsPerDay, 3600 * kMsPerSecond, 60 * kMsPerSecond, kMsPerSecond};
  return (later.local_ms - earlier.local_ms) / kMsPerUnit[static_cast<int>(unit)];
}

GbkText TimeStampText(DateTime time) {
  // Parsed once; it lies 8 hours, or 28800000 ms, after local_ms 0.
  static const DateTime kStampEpoch = *TextToTime("1970-01-01 08:00:00");
  int64_t seconds = TimeDifference(time, kStampEpoch, TimeUnit::kSecond);
  // The second modulo keeps the milliseconds in 0..999 even when local_ms is negative: -1 gives
  // 999.
  int64_t ms = ((time.local_ms % kMsPerSecond) + kMsPerSecond) % kMsPerSecond;
  char stamp[32];
  // For example, local_ms 28801005 gives 1 second and 5 ms, written "1005".
  std::snprintf(stamp, sizeof stamp, "%lld%03lld", static_cast<long long>(seconds), static_cast<long long>(ms));
  return GbkText(std::string_view(stamp));
}
