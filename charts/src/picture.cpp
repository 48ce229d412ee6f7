#include "charts/picture.h"

#include <chrono>
#include <string_view>

#include "calc/field_reading.h"
#include "calc/fp_errors.h"
#include "calc/report_text.h"

namespace velunor::charts {
namespace {

template <std::size_t N>
AngleFields<N> FirstFields(const PictureFields& fields) {
  AngleFields<N> angles;
  for (std::size_t i = 0; i < N; ++i) {
    angles.masked[i] = fields.masked[i];
    angles.plain[i] = fields.plain[i];
  }
  return angles;
}

// A report's check of decimal texts shows a message; here it only tells.
template <std::size_t N>
bool Readable(const PictureFields& fields, const AngleFields<N>& angles) {
  return CheckAngleFields(fields.inputKind, angles, [](const std::string&) {});
}

PictureOutcome RouteOf(const PictureFields& fields) {
  const AngleFields<4> angles = FirstFields<4>(fields);
  if (!Readable(fields, angles)) return NoNewPicture{};
  const auto [latitude1, longitude1, latitude2, longitude2] =
      ReadAngleFields(fields.inputKind, angles);
  const GeoPosition first{latitude1, longitude1};
  const GeoPosition second{latitude2, longitude2};
  RoutePicture picture;
  picture.first = BoundedPosition(first);
  picture.second = BoundedPosition(second);
  picture.solution = SolveLoxodrome(first, second);
  picture.lines = LoxodromeLines(fields.inputKind, picture.solution);
  return Picture{picture};
}

PictureOutcome SunDayOf(const PictureFields& fields) {
  const AngleFields<3> angles = FirstFields<3>(fields);
  if (!Readable(fields, angles)) return NoNewPicture{};
  const auto [latitude, declination, altitude] = ReadAngleFields(fields.inputKind, angles);
  SunDayPicture picture;
  picture.solution = SolveTwilight(latitude, declination, altitude);
  picture.header = TwilightHeaderLine(picture.solution.altitude);
  for (std::size_t i = 0; i < picture.lines.size(); ++i) {
    picture.lines[i] = TwilightRowLine(picture.solution.rows[i]);
  }
  return Picture{picture};
}

// The days of the years 1 and 9999 since 1970, the years a calendar here shows.
constexpr std::int64_t kFirstCalendarDay = -719162;
constexpr std::int64_t kLastCalendarDay = 2932896;

// The calendar's own arithmetic (which month holds the date, its length) comes from the
// standard library; the weekday is the solver's.
PictureOutcome MonthOf(const PictureFields& fields) {
  using namespace std::chrono;
  const DateReading date = ReadDateFields(fields.plain[0], fields.plain[3], fields.plain[2]);
  if (!date.year || !date.month || !date.day) return NoNewPicture{};
  const WeekdaySolution solution = SolveWeekday(*date.year, *date.month, *date.day);
  if (solution.verdict != WeekdayVerdict::kWeekday) return NoNewPicture{};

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
  picture.line = WeekdayLine(solution.weekday);
  return Picture{picture};
}

}  // namespace

PictureOutcome SolvePicture(const PictureFields& fields) {
  try {
    switch (fields.kind) {
      case PictureKind::kRouteChart:
        return RouteOf(fields);
      case PictureKind::kSunDay:
        return SunDayOf(fields);
      case PictureKind::kMonth:
        return MonthOf(fields);
    }
  } catch (const FloatingPointError& error) {
    return NoPicture{error.what()};
  }
  return NoNewPicture{};
}

std::string WeekdayName(int weekday) {
  const std::string line = WeekdayLine(weekday);
  const std::size_t first = line.find_first_not_of(' ', std::string_view(" Den je ").size());
  const std::size_t last = line.find_last_not_of(' ');
  return line.substr(first, last - first + 1);
}

}  // namespace velunor::charts
