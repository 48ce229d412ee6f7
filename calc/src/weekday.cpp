#include "calc/weekday.h"

#include <cstdint>
#include <string>

#include "calc/number_text.h"

namespace velunor {

namespace {

constexpr std::int32_t kFirstYear = 1584;  // the first whole year of the Gregorian calendar
constexpr std::int32_t kLastYear = 2199;

// By century (year div 100) from 15 to 21; the codes repeat every four centuries.
constexpr std::int32_t kCenturyCodes[] = {1, 0, 5, 3, 1, 0, 5};
constexpr std::int32_t kFirstCentury = kFirstYear / 100;

// By month, January first. May is 7 rather than 0; the two are the same modulo 7.
constexpr std::int32_t kMonthCodes[] = {6, 2, 2, 5, 7, 3, 5, 1, 4, 6, 2, 4};

// By the remainder modulo 7, Sunday first.
const char* const kWeekdayNames[] = {" neděle ",  " pondělí ", " úterý ", " středa ",
                                     " čtvrtek ", " pátek ",   " sobota "};

bool IsLeapYear(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Floored, so that a day number far before the month still counts back to a real weekday.
std::int32_t FlooredMod7(std::int64_t n) {
  const std::int64_t r = n % 7;
  return static_cast<std::int32_t>(r < 0 ? r + 7 : r);
}

}  // namespace

ReportOutcome ReportWeekday(std::string_view yearText, std::string_view monthText,
                            std::string_view dayText, ResultLines& lines,
                            const ShowPlainMessage& showPlainMessage) {
  const IntReading year = TextToInt(yearText);
  if (year.errorPos != 0) return ReportOutcome::kStopped;
  if (year.value < kFirstYear) {
    showPlainMessage(" Nebyl ještě zaveden řehořský kalendář ");
    return ReportOutcome::kMessage;
  }
  if (year.value > kLastYear) {
    showPlainMessage(" Nemysli tolik na budoucnost ");
    return ReportOutcome::kMessage;
  }
  const std::int32_t y = year.value;
  const std::int32_t yy = y % 100;
  const std::int32_t centuryCode = kCenturyCodes[y / 100 - kFirstCentury];

  const IntReading month = TextToInt(monthText);
  if (month.errorPos != 0) return ReportOutcome::kStopped;
  const IntReading day = TextToInt(dayText);
  if (day.errorPos != 0) return ReportOutcome::kStopped;
  // A month without a code stops like a month that is not a number.
  if (month.value < 1 || month.value > 12) return ReportOutcome::kStopped;

  std::int32_t monthCode = kMonthCodes[month.value - 1];
  if (month.value <= 2 && IsLeapYear(y)) --monthCode;

  // In 64 bits, since the day number may be any 32-bit value.
  const std::int64_t sum =
      std::int64_t{centuryCode} + yy + yy / 4 + monthCode + std::int64_t{day.value};

  lines.clear();
  lines.append("");
  lines.append(std::string(" Den je ") + kWeekdayNames[FlooredMod7(sum)]);
  return ReportOutcome::kLines;
}

}  // namespace velunor
