/*
 * Converts between calendar fields and seconds or days counted from 1970-01-01, by plain
 * arithmetic that knows no time zone. SecondsSinceEpoch counts the fields as they stand, so a
 * count built from Now is in local time and differs from Unix time by the local offset. Compare
 * such counts only with others made from local fields.
 */
#include "util/StaticTimerHelper.h"

#include <cmath>
#include <cstdint>
#include <ctime>

namespace game {
namespace {

constexpr std::int64_t kDay = 86400;

// Days from 1970-01-01 of a proleptic Gregorian date (negative before it).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // Splits off whole 400-year cycles of 146097 days. The -399 makes the division round down for
  // negative years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the shifted year is 1969, era is 4, yoe 369, doy 306 and doe 135080; 4 * 146097
  // + 135080 is 719468, so the result is 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

DateTime FromTm(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Past 2038 the seconds no longer fit: they saturate instead of wrapping.
std::int32_t Truncate(double v) {
  v = std::trunc(v);
  // Written as a negation so that NaN also lands here; casting NaN to an integer is undefined.
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (v > 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::int64_t DateTime::SecondsSinceEpoch() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kDay +
         std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
}

DateTime DateTime::FromSecondsSinceEpoch(std::int64_t seconds) {
  // Rounds down for negative input so that rest stays within 0 to 86399. For -1, days is -1 and
  // rest is 86399, which is 23:59:59 on 1969-12-31.
  std::int64_t days = seconds >= 0 ? seconds / kDay : -((-seconds + kDay - 1) / kDay);
  std::int64_t rest = seconds - days * kDay;
  // Civil date from days (the inverse of DaysFromCivil).
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month index counted from March, so 10 and 11 are January and February, and the year gets its
  // one back below.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  return {static_cast<int>(y),
          static_cast<int>(m),
          static_cast<int>(d),
          static_cast<int>(rest / 3600),
          static_cast<int>(rest % 3600 / 60),
          static_cast<int>(rest % 60)};
}

DateTime StaticTimerHelper::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return FromTm(tm);
}

DateTime StaticTimerHelper::UtcNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return FromTm(tm);
}

std::int32_t StaticTimerHelper::CurrentTimeInSecond() {
  return Truncate(static_cast<double>(Now().SecondsSinceEpoch()));
}

std::int32_t StaticTimerHelper::CurrentNextTimeInSecond(int minute) {
  // Widened to 64 bits before multiplying, so a large minute count cannot overflow.
  return Truncate(static_cast<double>(Now().SecondsSinceEpoch() + std::int64_t{minute} * 60));
}

std::int32_t StaticTimerHelper::CurrentTimeDayInSecond() {
  DateTime end = Now();
  end.hour = 23;
  end.minute = 59;
  end.second = 59;
  return Truncate(static_cast<double>(end.SecondsSinceEpoch()));
}

std::int32_t StaticTimerHelper::CurrenTimeInDay() {
  return Truncate(static_cast<double>(Now().SecondsSinceEpoch()) / kDay);
}

std::int32_t StaticTimerHelper::CurrenTimeAddDay(int day) {
  DateTime start = Now();
  start.hour = 0;
  start.minute = 0;
  start.second = 1;
  // The one second past midnight is a small fraction of a day that the truncation drops, so for
  // dates from 1970 on the result is today's day number plus day.
  return Truncate(static_cast<double>(start.SecondsSinceEpoch() + std::int64_t{day} * kDay) / kDay);
}

std::int32_t StaticTimerHelper::CurrentSecondInDay() {
  DateTime now = Now();
  return now.hour * 3600 + now.minute * 60 + now.second;
}

std::int32_t StaticTimerHelper::GetCurrentSecondToTargetDay(const DateTime& dataTime) {
  // Positive while the target lies ahead. The target's fields must be local time, as Now's are, or
  // the offset does not cancel; the Utc form needs UTC fields.
  return Truncate(static_cast<double>(dataTime.SecondsSinceEpoch() - Now().SecondsSinceEpoch()));
}

std::int32_t StaticTimerHelper::GetCurrentSecondToTargetDayUtc(const DateTime& dateTime) {
  return Truncate(static_cast<double>(dateTime.SecondsSinceEpoch() - UtcNow().SecondsSinceEpoch()));
}

DateTime StaticTimerHelper::ConvertSecondToDateTime(int seconds) {
  DateTime today = Now();
  today.hour = today.minute = today.second = 0;
  // Counts from today's local midnight: 3661 gives 01:01:01 today, 90000 gives 01:00:00 tomorrow,
  // and a negative count falls on an earlier day.
  return DateTime::FromSecondsSinceEpoch(today.SecondsSinceEpoch() + seconds);
}

std::chrono::seconds StaticTimerHelper::ConverSecondToTimeSpan(int seconds) { return std::chrono::seconds(seconds); }

}  // namespace game
