#include "calc/reports.h"

#include <array>
#include <chrono>
#include <vector>

#include "calc/gpx.h"
#include "calc/route_text.h"
#include "calc/sun_text.h"

namespace velunor {

namespace {

constexpr ReportField kLoxodromeFields[] = {
    {"LAT1", FieldKind::kAngle},
    {"LON1", FieldKind::kAngle},
    {"LAT2", FieldKind::kAngle},
    {"LON2", FieldKind::kAngle},
};

constexpr ReportField kTwilightFields[] = {
    {"LAT", FieldKind::kAngle},
    {"DECL", FieldKind::kAngle},
    {"H", FieldKind::kAngle, {}, false, kDefaultSunAltitude},
};

constexpr ReportField kWeekdayFields[] = {
    {"YEAR", FieldKind::kNumber},
    {"MONTH", FieldKind::kNumber},
    {"DAY", FieldKind::kNumber},
};

constexpr ReportField kSunFields[] = {
    {"DATE", FieldKind::kDate},
    {"LAT", FieldKind::kAngle},
    {"LON", FieldKind::kAngle},
    {"ZONE", FieldKind::kZone, "--tz", true},
    {"ALT", FieldKind::kAngle, "--h", false, kDefaultSunAltitude},
};

// The most dates --days runs: 400 years, the whole range of the Sun's report.
constexpr std::uint32_t kMostSunDays = 146097;

// A first date that is not one, or lies outside the report's years, gives the single case's
// message alone, not a record of it for every date; dates that step past 2200 are records of
// their message.
bool StepSunDate(std::string_view first, std::uint32_t steps, std::string& out) {
  const std::optional<std::chrono::year_month_day> date = ReadSunDate(first);
  if (!date) return false;
  const int year = static_cast<int>(date->year());
  if (year < kFirstSunYear || year > kLastSunYear) return false;
  out = SunDateText(
      std::chrono::year_month_day{std::chrono::sys_days{*date} + std::chrono::days{steps}});
  return true;
}

const ReportDescription kLoxodrome{"loxodrome", kLoxodromeFields, std::nullopt};
const ReportDescription kTwilight{"twilight", kTwilightFields, std::nullopt};
const ReportDescription kWeekday{"weekday", kWeekdayFields, std::nullopt};
const ReportDescription kSun{
    "sun", kSunFields,
    ReportRepetition{"--days", "N", kMostSunDays, 0,
                     "--svg draws a single date, not the dates of --days",
                     "--days runs one place from one date, --batch reads cases", &StepSunDate}};

// The route's fields, by their place.
enum RouteField : std::size_t {
  kRouteLatitude1,
  kRouteLongitude1,
  kRouteLatitude2,
  kRouteLongitude2,
  kRouteSphere,
  kRouteEvery,
  kRouteParts,
  kRouteLimit,
  kRouteSpeed,
  kRouteDepart,
  kRouteZone,
  kRouteGpxIn,
  kRouteGpxOut,
  kRouteFieldCount,
};

// The positions are navigators' texts ("38°42.000'N"), read by the route itself: no --dms.
constexpr ReportField kRouteFields[] = {
    {"LAT", FieldKind::kText},
    {"LON", FieldKind::kText},
    {"LAT", FieldKind::kText},
    {"LON", FieldKind::kText},
    {"SPHERE", FieldKind::kSwitch, "--sphere"},
    {"SPACING", FieldKind::kText, "--every"},
    {"N", FieldKind::kNumber, "--parts"},
    {"LAT", FieldKind::kText, "--limit"},
    {"KN", FieldKind::kNumber, "--speed"},
    {"DATETIME", FieldKind::kText, "--depart"},
    {"ZONE", FieldKind::kZone, "--tz", false, {}, {}, "--depart"},
    {"FILE", FieldKind::kText, "--gpx-in", false, {}, "gpx"},
    {"FILE", FieldKind::kOutputFile, "--gpx-out", false, {}, "gpx"},
};
static_assert(std::size(kRouteFields) == kRouteFieldCount);

const ReportDescription kRoute{"route", kRouteFields, std::nullopt, true, 2, "--gpx-in"};

template <class... Reports>
std::array<const ReportDescription*, sizeof...(Reports)> DescriptionsOf(ReportList<Reports...>) {
  return {&Reports::Description()...};
}

}  // namespace

const ReportDescription& LoxodromeReport::Description() { return kLoxodrome; }
const ReportDescription& TwilightReport::Description() { return kTwilight; }
const ReportDescription& WeekdayReport::Description() { return kWeekday; }
const ReportDescription& SunReport::Description() { return kSun; }
const ReportDescription& RouteReport::Description() { return kRoute; }

LoxodromeRun LoxodromeReport::RunCase(const ReportCase& c) {
  const auto t = c.texts;
  return RunLoxodrome({c.notation, {t[0], t[1], t[2], t[3]}, c.writeLines, c.spareLines});
}

TwilightRun TwilightReport::RunCase(const ReportCase& c) {
  const auto t = c.texts;
  return RunTwilight({c.notation, {t[0], t[1], t[2]}, c.writeLines, c.spareLines});
}

WeekdayRun WeekdayReport::RunCase(const ReportCase& c) {
  const auto t = c.texts;
  return RunWeekday({t[0], t[1], t[2], c.writeLines});
}

SunRun SunReport::RunCase(const ReportCase& c) {
  const auto t = c.texts;
  return RunSun({c.notation, t[0], {t[1], t[2], t[4]}, t[3], c.writeLines, c.zones, c.spareLines});
}

RouteRun RouteReport::RunCase(const ReportCase& c) {
  const auto t = c.texts;
  RouteTexts route;
  route.earth = t[kRouteSphere].empty() ? RouteEarth::kWgs84 : RouteEarth::kSphere;
  route.every = t[kRouteEvery];
  route.parts = t[kRouteParts];
  route.limit = t[kRouteLimit];
  route.speed = t[kRouteSpeed];
  route.depart = t[kRouteDepart];
  route.zone = t[kRouteZone];
  route.writeLines = c.writeLines;
  if (!t[kRouteGpxIn].empty()) {
    const GpxPositions gpx = ReadGpxFile(std::string(t[kRouteGpxIn]));
    if (!gpx.message.empty()) {
      RouteRun run;
      RecordMessage(run, gpx.message);
      return run;
    }
    const std::vector<std::string_view> coordinates(gpx.coordinates.begin(), gpx.coordinates.end());
    const std::vector<std::string_view> names(gpx.names.begin(), gpx.names.end());
    route.coordinates = coordinates;
    route.names = names;
    return RunRoute(route);
  }
  const std::array<std::string_view, 4> leg{t[kRouteLatitude1], t[kRouteLongitude1],
                                            t[kRouteLatitude2], t[kRouteLongitude2]};
  if (t.size() == kRouteFieldCount) {
    route.coordinates = leg;  // a batch line, or a route of one leg
    return RunRoute(route);
  }
  std::vector<std::string_view> coordinates(leg.begin(), leg.end());
  coordinates.insert(coordinates.end(), t.begin() + kRouteFieldCount, t.end());
  route.coordinates = coordinates;
  return RunRoute(route);
}

ReportColumns<RouteRun> RouteReport::Columns(AngleNotation notation) {
  return RouteColumns(notation);
}

std::string RouteReport::OutputFile(const RouteRun& run, std::size_t) {
  return RouteGpx(*run.read, *run.solution);
}

std::span<const ReportDescription* const> ReportDescriptions() {
  static const auto descriptions = DescriptionsOf(AllReports{});
  return descriptions;
}

std::optional<ReportIndex> FindReport(std::string_view name) {
  const std::span<const ReportDescription* const> all = ReportDescriptions();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]->name == name) return i;
  }
  return std::nullopt;
}

}  // namespace velunor
