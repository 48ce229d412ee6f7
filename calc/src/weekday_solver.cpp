#include <cstdint>

#include "calc/solvers.h"

namespace velunor {

namespace {

// By century (year div 100) from 15 to 21; the codes repeat every four centuries.
constexpr std::int32_t kCenturyCodes[] = {1, 0, 5, 3, 1, 0, 5};
constexpr std::int32_t kFirstCentury = kFirstGregorianYear / 100;

// By month, January first. May is 7 rather than 0; the two are the same modulo 7.
constexpr std::int32_t kMonthCodes[] = {6, 2, 2, 5, 7, 3, 5, 1, 4, 6, 2, 4};

bool IsLeapYear(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Floored, so that a day number far before the month still counts back to a real weekday.
int FlooredMod7(std::int64_t n) {
  const std::int64_t r = n % 7;
  return static_cast<int>(r < 0 ? r + 7 : r);
}

}  // namespace

WeekdaySolution SolveWeekday(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (year < kFirstGregorianYear) return {WeekdayVerdict::kBeforeGregorian};
  if (year > kLastWeekdayYear) return {WeekdayVerdict::kTooFarAhead};
  if (month < 1 || month > 12) return {WeekdayVerdict::kNoMonthCode};

  const std::int32_t yy = year % 100;
  const std::int32_t centuryCode = kCenturyCodes[year / 100 - kFirstCentury];
  std::int32_t monthCode = kMonthCodes[month - 1];
  if (month <= 2 && IsLeapYear(year)) --monthCode;

  // In 64 bits, since the day number may be any 32-bit value.
  const std::int64_t sum = std::int64_t{centuryCode} + yy + yy / 4 + monthCode + std::int64_t{day};
  return {WeekdayVerdict::kWeekday, FlooredMod7(sum)};
}

}  // namespace velunor
