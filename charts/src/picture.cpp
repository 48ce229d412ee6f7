#include "charts/picture.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <utility>

#include "calc/report_text.h"
#include "charts/sun_date_values.h"

namespace velunor::charts {
namespace {

// What a run that did not end in its lines leaves for the picture.
PictureOutcome Unfinished(const RunEnd& run) {
  if (run.outcome == ReportOutcome::kFailure) return NoPicture{run.message};
  return NoNewPicture{};
}

// The days of the years 1 and 9999 since 1970, the years a calendar here shows.
constexpr std::int64_t kFirstCalendarDay = -719162;
constexpr std::int64_t kLastCalendarDay = 2932896;

// The calendar's own arithmetic (which month holds the date, its length) comes from the
// standard library; the weekday is the solver's.
MonthPicture MonthOf(const DateReading& date, const WeekdaySolution& solution,
                     const std::string& line) {
  using namespace std::chrono;
  const year_month_day typedMonthStart{year{*date.year}, month{unsigned(*date.month)}, day{1}};
  const std::int64_t dayNumber =
      std::int64_t{sys_days{typedMonthStart}.time_since_epoch().count()} + *date.day - 1;
  const bool shownInCalendar = dayNumber >= kFirstCalendarDay && dayNumber <= kLastCalendarDay;
  const year_month_day shown =
      shownInCalendar ? year_month_day{sys_days{days{dayNumber}}} : typedMonthStart;

  MonthPicture picture;
  picture.typedYear = *date.year;
  picture.typedMonth = *date.month;
  picture.typedDay = *date.day;
  picture.year = int{shown.year()};
  picture.month = static_cast<int>(unsigned{shown.month()});
  picture.day = shownInCalendar ? static_cast<int>(unsigned{shown.day()}) : 0;
  picture.dayCount = static_cast<int>(
      unsigned{year_month_day_last{shown.year(), month_day_last{shown.month()}}.day()});
  // Counted back from the solver's weekday of the date to the first of the month shown.
  const std::int64_t daysAfterFirst =
      shownInCalendar ? picture.day - 1 : std::int64_t{*date.day} - 1;
  picture.firstWeekday = static_cast<int>(((solution.weekday - daysAfterFirst) % 7 + 7) % 7);
  picture.line = line;
  return picture;
}

}  // namespace

PictureOutcome PictureOf(const LoxodromeRun& run) {
  if (run.outcome != ReportOutcome::kLines) return Unfinished(run);
  RoutePicture picture;
  picture.first = run.bounded->first;
  picture.second = run.bounded->second;
  picture.solution = *run.solution;
  // The last four lines are the orthodrome, loxodrome, difference and course.
  std::copy(run.lines.end() - 4, run.lines.end(), picture.lines.begin());
  return Picture{picture};
}

PictureOutcome PictureOf(const TwilightRun& run) {
  if (run.outcome != ReportOutcome::kLines) return Unfinished(run);
  SunDayPicture picture;
  picture.solution = *run.solution;
  // An empty line, the header, then a line per row.
  picture.header = run.lines[1];
  std::copy(run.lines.begin() + 2, run.lines.end(), picture.lines.begin());
  return Picture{picture};
}

PictureOutcome PictureOf(const WeekdayRun& run) {
  if (run.outcome != ReportOutcome::kLines) return Unfinished(run);
  return Picture{MonthOf(*run.read, *run.solution, run.lines.back())};
}

PictureOutcome PictureOf(const SunYearRun& run) {
  if (run.outcome != ReportOutcome::kLines) return Unfinished(run);
  if (!run.solution) return NoNewPicture{};
  SunDatePicture picture = SunDatePictureOf(*run.solution, run.read->zone.name());
  picture.lines = run.lines;
  return Picture{std::move(picture)};
}

}  // namespace velunor::charts
