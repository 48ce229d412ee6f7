#pragma once

// What a picture shows: the values of a report run and the report's own lines for them. No
// arithmetic of the reports is done here, and no field text is read: everything comes from the
// run the caller hands over.

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "calc/loxodrome.h"
#include "calc/report_run.h"
#include "calc/route.h"
#include "calc/solvers.h"
#include "calc/sun_year_run.h"
#include "calc/twilight.h"
#include "calc/weekday.h"
#include "charts/passage.h"
#include "charts/sun_date.h"

namespace velunor::charts {

// The two positions on a Mercator chart with both routes between them.
struct RoutePicture {
  GeoPosition first;   // as the solver bounds it (BoundedPosition)
  GeoPosition second;  // likewise
  LoxodromeSolution solution;
  std::array<std::string, 4> lines;  // the report's orthodrome, loxodrome, difference, course
};

// The Sun's altitude through one day, with the hour angles of the report.
struct SunDayPicture {
  TwilightSolution solution;
  std::string header;                // the report's header line
  std::array<std::string, 5> lines;  // the report's rows, in the order of solution.rows
};

// The month of a date as a calendar. A day number beyond the month counts on into the next
// (or back into an earlier) month, as the report counts; that month is shown.
struct MonthPicture {
  std::int32_t typedYear = 0;  // the date as read from the fields
  std::int32_t typedMonth = 0;
  std::int32_t typedDay = 0;
  int year = 0;  // the month shown, holding the date
  int month = 0;
  int day = 0;           // the date's day in it, marked; 0 when the date lies beyond the years 1 to
                         // 9999, and the month of the fields is shown unmarked
  int dayCount = 0;      // days of the month shown
  int firstWeekday = 0;  // of its first day, 0 Sunday to 6 Saturday as the solver numbers
  std::string line;      // the report's weekday line
};

// The Sun on a date at a place (sun_date.h): its day in clock time and its year; a planned
// passage (passage.h) on its Mercator and gnomonic charts.
using Picture =
    std::variant<RoutePicture, SunDayPicture, MonthPicture, SunDatePicture, PassagePicture>;

// The smallest size a picture is laid out for; a smaller one would leave no room to draw.
inline constexpr double kSmallestPictureWidth = 200;
inline constexpr double kSmallestPictureHeight = 150;

// The report showed a message or stopped without a result: its earlier lines stay, and so does
// the earlier picture.
struct NoNewPicture {};

// The report failed (a floating-point failure): there is no result to draw.
struct NoPicture {
  std::string reason;  // the failure's message
};

using PictureOutcome = std::variant<Picture, NoNewPicture, NoPicture>;

// The picture of a report run: its values and its lines. A run that showed a message or
// stopped gives NoNewPicture, a failed one NoPicture. Raises nothing.
PictureOutcome PictureOf(const LoxodromeRun& run);
PictureOutcome PictureOf(const TwilightRun& run);
PictureOutcome PictureOf(const WeekdayRun& run);
PictureOutcome PictureOf(const SunYearRun& run);
PictureOutcome PictureOf(const RouteRun& run);

}  // namespace velunor::charts
