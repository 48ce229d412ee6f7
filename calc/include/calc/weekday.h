#pragma once

#include <string>
#include <string_view>

#include "calc/field_reading.h"
#include "calc/report_run.h"
#include "calc/solvers.h"

namespace velunor {

// The texts of a date's year, month and day, whole numbers.
struct WeekdayTexts {
  std::string_view year;
  std::string_view month;
  std::string_view day;
  // false: the run writes no lines (a caller that shows only values, a tsv batch, spares their
  // cost); everything else of the run is the same.
  bool writeLines = true;
};

// The date as read; none where a text is not a whole number. There are no bounds.
using WeekdayInputs = DateReading;

using WeekdayRun = ReportRun<WeekdayInputs, WeekdaySolution>;

// The Czech name of the weekday of a Gregorian date from 1584 to 2199. The year's range is
// judged first: a year out of range ends in a message. A text that is not a whole number, or
// a month outside 1 to 12, stops silently. Lines: an empty line and WeekdayLine. `read` is
// always present; `solution` for kLines, and for the year's message (its verdict). Without
// writeLines no lines. Raises nothing.
WeekdayRun RunWeekday(const WeekdayTexts& texts);

// The WeekdayLine of a run that wrote its lines (kLines).
const std::string& WeekdayLineOf(const WeekdayRun& run);

}  // namespace velunor
