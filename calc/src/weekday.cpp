#include "calc/weekday.h"

#include "calc/report_text.h"

namespace velunor {

WeekdayRun RunWeekday(const WeekdayTexts& texts) {
  WeekdayRun run;
  const DateReading& date = run.read.emplace(ReadDateFields(texts.year, texts.month, texts.day));
  run.bounded = date;
  run.outcome = ReportOutcome::kStopped;
  if (!date.year) return run;
  // The year's range counts before the month and the day are looked at.
  const WeekdaySolution& solution =
      run.solution.emplace(SolveWeekday(*date.year, date.month.value_or(1), date.day.value_or(1)));
  switch (solution.verdict) {
    case WeekdayVerdict::kBeforeGregorian:
    case WeekdayVerdict::kTooFarAhead:
      RecordMessage(run, WeekdayYearMessage(solution.verdict));
      return run;
    case WeekdayVerdict::kNoMonthCode:
    case WeekdayVerdict::kWeekday:
      break;
  }
  // A month without a code stops like a month that is not a number.
  if (!date.month || !date.day || solution.verdict == WeekdayVerdict::kNoMonthCode) {
    run.solution.reset();  // it was solved for the year's range alone
    return run;
  }

  run.outcome = ReportOutcome::kLines;
  if (texts.writeLines) run.lines = {std::string(), WeekdayLine(solution.weekday)};
  return run;
}

// The empty line, then the weekday's.
const std::string& WeekdayLineOf(const WeekdayRun& run) { return run.lines.back(); }

}  // namespace velunor
