#pragma once
// Clock helpers. "Now" is the device's local clock unless UTC is said; the epoch is
// 1 January 1970, 00:00, taken as a local time. Every result is a 32-bit signed integer, the
// value truncated towards zero.
#include <chrono>
#include <cstdint>

namespace game {

// A calendar date and wall-clock time, with no time zone of its own.
struct DateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
  // Seconds from 1970-01-01 00:00 on the same wall clock.
  std::int64_t SecondsSinceEpoch() const;
  static DateTime FromSecondsSinceEpoch(std::int64_t seconds);
};

class StaticTimerHelper {
 public:
  static std::int32_t CurrentTimeInSecond();
  static std::int32_t CurrentNextTimeInSecond(int minute);
  static std::int32_t CurrentTimeDayInSecond();  // to 23:59:59 of today
  static std::int32_t CurrenTimeInDay();
  static std::int32_t CurrenTimeAddDay(int day);  // to 00:00:01 of today plus `day` days
  static std::int32_t CurrentSecondInDay();
  static std::int32_t GetCurrentSecondToTargetDay(const DateTime& dataTime);  // negative in the past
  static std::int32_t GetCurrentSecondToTargetDayUtc(const DateTime& dateTime);
  static DateTime ConvertSecondToDateTime(int seconds);  // today at 00:00 plus `seconds`
  static std::chrono::seconds ConverSecondToTimeSpan(int seconds);

  // The local wall clock now, and the UTC one.
  static DateTime Now();
  static DateTime UtcNow();
};

}  // namespace game
