#include "charts/picture.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <utility>

#include "calc/nav_position.h"
#include "calc/report_text.h"
#include "calc/route_solver.h"
#include "calc/route_table.h"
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

// Points a leg's great circle is drawn through: enough for a smooth curve across a chart.
constexpr std::size_t kGreatCircleIntervals = 256;

GeoPoint GeoOf(const RoutePoint& point) { return {point.latitude, point.longitude}; }

std::vector<GeoPoint> GeoOf(const std::vector<RoutePoint>& points) {
  std::vector<GeoPoint> geo;
  geo.reserve(points.size());
  for (const RoutePoint& point : points) geo.push_back(GeoOf(point));
  return geo;
}

// The report's line that starts with `start`, without its leading blanks; empty when it has
// none.
std::string LineStarting(const std::vector<std::string>& lines, std::string_view start) {
  for (const std::string& line : lines) {
    if (std::string_view(line).substr(0, start.size()) == start) {
      return line.substr(line.find_first_not_of(' '));
    }
  }
  return {};
}

PassagePicture PassageOf(const RouteRun& run) {
  const RouteInputs& inputs = *run.read;
  const RouteSolution& solution = *run.solution;
  PassagePicture picture;
  picture.title = inputs.positions.front().name + " – " + inputs.positions.back().name;
  picture.limitLatitude = inputs.limitLatitude;
  picture.lines = run.lines;
  bool waypoints = false;
  bool vertex = false;
  for (const RouteLeg& leg : solution.legs) {
    PassageLeg drawn;
    // The true great circle, also of a leg sailed in a composite sailing, whose path is drawn
    // as well.
    RouteLeg onGreatCircle = leg;
    onGreatCircle.composite.reset();
    const LegPaths paths = LegDrawingPaths(inputs.earth, onGreatCircle, kGreatCircleIntervals);
    drawn.greatCircle = GeoOf(paths.greatCircle);
    drawn.rhumbLine = GeoOf(paths.rhumb);
    if (leg.composite) {
      drawn.composite =
          GeoOf(LegDrawingPaths(inputs.earth, leg, kGreatCircleIntervals).greatCircle);
    }
    if (leg.waypoints.empty()) {
      drawn.track = {GeoOf(leg.from), GeoOf(leg.to)};
    } else {
      waypoints = true;
      for (const RouteWaypoint& waypoint : leg.waypoints)
        drawn.track.push_back(GeoOf(waypoint.point));
    }
    if (leg.vertex && leg.vertex->onLeg) {
      drawn.vertex = GeoOf(leg.vertex->point);
      vertex = true;
    }
    picture.legs.push_back(std::move(drawn));
  }
  for (RouteTableRow& row : RouteTableRows(inputs, solution)) {
    picture.marks.push_back({GeoOf(row.point), std::move(row.number), std::move(row.name)});
  }
  // The legend in the report's own words where it has them.
  const std::string trackLine =
      solution.legs.size() == 1 ? LineStarting(run.lines, "   Součet loxodrom mezi body:") : "";
  if (waypoints) {
    picture.legend.push_back(
        {PassageLegendKind::kTrack, trackLine.empty() ? "Loxodromy mezi body trasy" : trackLine});
  }
  picture.legend.push_back(
      {PassageLegendKind::kGreatCircle, LineStarting(run.lines, " Celkem ortodroma:")});
  picture.legend.push_back(
      {PassageLegendKind::kRhumbLine, LineStarting(run.lines, " Celkem loxodroma:")});
  if (inputs.limitLatitude) {
    picture.legend.push_back(
        {PassageLegendKind::kComposite, LineStarting(run.lines, " Celkem plaveno:")});
    picture.legend.push_back(
        {PassageLegendKind::kLimit,
         "Mezní šířka " + NavigatorAngleText(*inputs.limitLatitude, NavigatorAxis::kLatitude)});
  }
  if (vertex) picture.legend.push_back({PassageLegendKind::kVertex, "Vrchol ortodromy"});
  if (waypoints) {
    picture.legend.push_back({PassageLegendKind::kWaypoint, "Body trasy, čísla jako v tabulce"});
  }
  return picture;
}

}  // namespace

PictureOutcome PictureOf(const RouteRun& run) {
  if (run.outcome != ReportOutcome::kLines) return Unfinished(run);
  if (!run.read || !run.solution) return NoNewPicture{};
  return Picture{PassageOf(run)};
}

PictureOutcome PictureOf(const LoxodromeRun& run) {
  if (run.outcome != ReportOutcome::kLines) return Unfinished(run);
  RoutePicture picture;
  picture.first = run.bounded->first;
  picture.second = run.bounded->second;
  picture.solution = *run.solution;
  const std::span<const std::string, 4> lines = LoxodromeSolutionLines(run);
  std::copy(lines.begin(), lines.end(), picture.lines.begin());
  return Picture{picture};
}

PictureOutcome PictureOf(const TwilightRun& run) {
  if (run.outcome != ReportOutcome::kLines) return Unfinished(run);
  SunDayPicture picture;
  picture.solution = *run.solution;
  picture.header = TwilightHeaderLineOf(run);
  const std::span<const std::string, 5> rows = TwilightRowLinesOf(run);
  std::copy(rows.begin(), rows.end(), picture.lines.begin());
  return Picture{picture};
}

PictureOutcome PictureOf(const WeekdayRun& run) {
  if (run.outcome != ReportOutcome::kLines) return Unfinished(run);
  return Picture{MonthOf(*run.read, *run.solution, WeekdayLineOf(run))};
}

PictureOutcome PictureOf(const SunYearRun& run) {
  if (run.outcome != ReportOutcome::kLines) return Unfinished(run);
  if (!run.solution) return NoNewPicture{};
  SunDatePicture picture = SunDatePictureOf(*run.solution, run.read->zone.name());
  picture.lines = run.lines;
  return Picture{std::move(picture)};
}

}  // namespace velunor::charts
