#include "calc/weekday.h"

#include "calc/field_reading.h"
#include "calc/report_text.h"
#include "calc/solvers.h"

namespace velunor {

ReportOutcome ReportWeekday(std::string_view yearText, std::string_view monthText,
                            std::string_view dayText, ResultLines& lines,
                            const ShowPlainMessage& showPlainMessage) {
  const DateReading date = ReadDateFields(yearText, monthText, dayText);
  if (!date.year) return ReportOutcome::kStopped;
  // The year's range counts before the month and the day are looked at.
  const WeekdaySolution solution =
      SolveWeekday(*date.year, date.month.value_or(1), date.day.value_or(1));
  switch (solution.verdict) {
    case WeekdayVerdict::kBeforeGregorian:
    case WeekdayVerdict::kTooFarAhead:
      showPlainMessage(WeekdayYearMessage(solution.verdict));
      return ReportOutcome::kMessage;
    case WeekdayVerdict::kNoMonthCode:
    case WeekdayVerdict::kWeekday:
      break;
  }
  if (!date.month || !date.day) return ReportOutcome::kStopped;
  // A month without a code stops like a month that is not a number.
  if (solution.verdict == WeekdayVerdict::kNoMonthCode) return ReportOutcome::kStopped;

  lines.clear();
  lines.append("");
  lines.append(WeekdayLine(solution.weekday));
  return ReportOutcome::kLines;
}

}  // namespace velunor
