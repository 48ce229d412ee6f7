// ReportWeekday on arbitrary year, month and day texts, one per line: the outcome is predicted
// from the reference reading of whole numbers and the date's weekday from a day count of our
// own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/weekday.h"
#include "check.h"
#include "reference/number_parts.h"
#include "reference/numeric_reference.h"
#include "report_check.h"

namespace {

using namespace fuzzcheck;

// Days from 1970-01-01 to the first of a month of the proleptic Gregorian calendar.
std::int64_t DaysToFirstOfMonth(std::int64_t year, std::int64_t month) {
  if (month <= 2) --year;
  const std::int64_t era = year / 400;  // years here are positive
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

Run Expected(const std::string& yearText, const std::string& monthText,
             const std::string& dayText) {
  Run run;
  run.lines = {kEarlierLine};
  const velunor::reference::IntReading year = velunor::reference::ReadInt(yearText);
  if (!year.number) {
    run.end = End::kStopped;
    return run;
  }
  if (year.value < 1584 || year.value > 2199) {
    run.end = End::kMessage;
    run.messages = {year.value < 1584 ? " Nebyl ještě zaveden řehořský kalendář "
                                      : " Nemysli tolik na budoucnost "};
    return run;
  }
  const velunor::reference::IntReading month = velunor::reference::ReadInt(monthText);
  const velunor::reference::IntReading day = velunor::reference::ReadInt(dayText);
  if (!month.number || month.value < 1 || month.value > 12 || !day.number) {
    run.end = End::kStopped;
    return run;
  }
  // A day beyond the month counts on from its first day, a day below 1 counts back.
  const std::int64_t days = DaysToFirstOfMonth(year.value, month.value) + day.value - 1;
  const std::int64_t weekday = ((days + 4) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
  const char* names[] = {" neděle ",  " pondělí ", " úterý ", " středa ",
                         " čtvrtek ", " pátek ",   " sobota "};
  run.end = End::kLines;
  run.lines = {"", std::string(" Den je ") + names[weekday]};
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> texts = SplitFields(data, size);
  // A field that begins with a 0 byte is a whole-number text built from parts.
  const auto field = [&](std::size_t i) {
    return TextOf(FieldAt(texts, i), velunor::reference::BuildIntText);
  };
  const std::string year = field(0), month = field(1), day = field(2);

  const Run run = RunReport([&] {
    const velunor::WeekdayRun full = velunor::RunWeekday({year, month, day});
    RequireSameWithoutLines(full, velunor::RunWeekday({year, month, day, false}),
                            velunor::WeekdayColumns(velunor::AngleNotation::kDecimal));
    return full;
  });
  const Run expected = Expected(year, month, day);
  Require(run == expected, "for " + Printable(year) + " " + Printable(month) + " " +
                               Printable(day) + ": " + run.Describe() + ", expected " +
                               expected.Describe());
  return 0;
}
