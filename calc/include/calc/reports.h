#pragma once

// Every report, each as one description (report_description.h) with its run, its column table
// and what its picture takes, and the list of them that the command line and the windows go
// through. A report is added here (its traits and its place in AllReports), with its own
// files: texts and run, solver, lines and columns.
//
// A report's traits are a struct with:
//   - `Run`: its run type (ReportRun<...>), and `static Run RunCase(const ReportCase&)`, which
//     takes the texts of the description's fields in order and raises nothing;
//   - `static const ReportDescription& Description()`;
//   - `static ReportColumns<Run> Columns(AngleNotation)`: its batch columns;
//   - `PictureRun` and `static PictureRun PictureValues(const Run&)`: what charts::PictureOf
//     takes for its picture (the run itself, or the run with what only the picture needs),
//     made only when a picture is drawn; `using PictureRun = void` for a report without one.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "calc/loxodrome.h"
#include "calc/report_columns.h"
#include "calc/report_description.h"
#include "calc/route.h"
#include "calc/sun.h"
#include "calc/sun_year_run.h"
#include "calc/twilight.h"
#include "calc/weekday.h"

namespace velunor {

struct LoxodromeReport {
  using Run = LoxodromeRun;
  using PictureRun = LoxodromeRun;
  static const ReportDescription& Description();
  static Run RunCase(const ReportCase& texts);
  static ReportColumns<Run> Columns(AngleNotation notation) { return LoxodromeColumns(notation); }
  static const Run& PictureValues(const Run& run) { return run; }
};

struct TwilightReport {
  using Run = TwilightRun;
  using PictureRun = TwilightRun;
  static const ReportDescription& Description();
  static Run RunCase(const ReportCase& texts);
  static ReportColumns<Run> Columns(AngleNotation notation) { return TwilightColumns(notation); }
  static const Run& PictureValues(const Run& run) { return run; }
};

struct WeekdayReport {
  using Run = WeekdayRun;
  using PictureRun = WeekdayRun;
  static const ReportDescription& Description();
  static Run RunCase(const ReportCase& texts);
  static ReportColumns<Run> Columns(AngleNotation notation) { return WeekdayColumns(notation); }
  static const Run& PictureValues(const Run& run) { return run; }
};

// Fields DATE LAT LON, then ZONE (--tz, or after the place in a batch line; the system's zone
// by default) and H (--h). --days N repeats a case over N dates.
struct SunReport {
  using Run = SunRun;
  // The pictures show the date's year too, solved only when they are drawn.
  using PictureRun = SunYearRun;
  static const ReportDescription& Description();
  static Run RunCase(const ReportCase& texts);
  static ReportColumns<Run> Columns(AngleNotation notation) { return SunColumns(notation); }
  static PictureRun PictureValues(const Run& run) { return WithSunYear(run); }
};

// Fields LAT LON LAT LON (a single case may give more pairs; a batch line is one leg), then
// --sphere, --every, --parts, --limit, --speed, --depart, --tz (the system's zone by default),
// --gpx-in FILE (the positions from a GPX file, instead of the fields) and --gpx-out FILE.
struct RouteReport {
  using Run = RouteRun;
  // The passage charts (Mercator and gnomonic) draw the run's own values.
  using PictureRun = RouteRun;
  static const ReportDescription& Description();
  static Run RunCase(const ReportCase& texts);
  static ReportColumns<Run> Columns(AngleNotation notation);
  // The bytes of the file of the output field `field` (--gpx-out: the route as GPX) of a run
  // that ended in its lines.
  static std::string OutputFile(const Run& run, std::size_t field);
  static const Run& PictureValues(const Run& run) { return run; }
};

template <class... Reports>
struct ReportList {
  static constexpr std::size_t kCount = sizeof...(Reports);
};

// Every report, in the order of the usage and the completion.
using AllReports =
    ReportList<LoxodromeReport, TwilightReport, WeekdayReport, SunReport, RouteReport>;

// A report by its place in AllReports.
using ReportIndex = std::size_t;

// The descriptions in the order of AllReports.
std::span<const ReportDescription* const> ReportDescriptions();

// The report named `name` on the command line, or none.
std::optional<ReportIndex> FindReport(std::string_view name);

namespace report_list_detail {

template <class Visit, class First, class... Rest>
decltype(auto) VisitAt(ReportIndex index, Visit& visit) {
  if constexpr (sizeof...(Rest) == 0) {
    return visit(First{});
  } else {
    if (index == 0) return visit(First{});
    return VisitAt<Visit, Rest...>(index - 1, visit);
  }
}

template <class Visit, class... Reports>
decltype(auto) VisitList(ReportIndex index, Visit& visit, ReportList<Reports...>) {
  return VisitAt<Visit, Reports...>(index, visit);
}

}  // namespace report_list_detail

// Calls `visit` with the traits of report `report` (a value of the traits' type); every call
// must return the same type. An index beyond the list visits the last report.
template <class Visit>
decltype(auto) VisitReport(ReportIndex report, Visit&& visit) {
  return report_list_detail::VisitList(report, visit, AllReports{});
}

}  // namespace velunor
