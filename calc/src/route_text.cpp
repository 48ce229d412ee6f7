#include "calc/route_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "calc/clock_zone.h"
#include "calc/nav_position.h"
#include "fixed_text.h"

namespace velunor {

namespace {

constexpr std::array<std::string_view, 11> kRouteColumns{
    "gc_nm",          "gc_km",          "initial_course_deg", "final_course_deg",
    "rhumb_nm",       "rhumb_km",       "rhumb_course_deg",   "saving_nm",
    "vertex_lat_deg", "vertex_lon_deg", "vertex_on_leg"};

std::string NauticalMiles(double metres) { return FixedText(metres / kMetresPerNauticalMile, 3); }
std::string Kilometres(double metres) { return FixedText(metres / 1000.0, 3); }

std::string MilesAndKilometres(double metres) {
  return NauticalMiles(metres) + " nm (" + Kilometres(metres) + " km)";
}

// A course with four decimals, one that rounds to 360 as 0.
void AppendCourse(std::string& out, double course) {
  if (course >= 359.99995) {
    const std::size_t start = out.size();
    AppendFixed<4>(out, course);
    if (std::string_view(out).substr(start) == "360.0000") out.replace(start, 8, "0.0000");
    return;
  }
  AppendFixed<4>(out, course);
}

std::string Degrees(double course) { return CourseText(course) + "°"; }

// "2027-01-20 14:32" of a UTC instant moved by `offset`, rounded to the minute, appended; the
// date only `withDate`.
void AppendClock(std::string& text, std::chrono::sys_seconds instant, std::chrono::seconds offset,
                 bool withDate) {
  using namespace std::chrono;
  const sys_seconds local = instant + offset;
  const sys_seconds minute = floor<minutes>(local + seconds(30));
  const sys_days day = floor<days>(minute);
  const year_month_day date{day};
  const hh_mm_ss<seconds> clock{minute - day};
  if (withDate) {
    AppendDigits(text, static_cast<std::uint64_t>(static_cast<int>(date.year())), 4);
    text += '-';
    AppendDigits(text, static_cast<unsigned>(date.month()), 2);
    text += '-';
    AppendDigits(text, static_cast<unsigned>(date.day()), 2);
    text += ' ';
  }
  AppendDigits(text, static_cast<std::uint64_t>(clock.hours().count()), 2);
  text += ':';
  AppendDigits(text, static_cast<std::uint64_t>(clock.minutes().count()), 2);
}

// The local date of the minute a time shows, for telling whether UTC's is another.
std::chrono::sys_days MinuteDate(std::chrono::sys_seconds instant, std::chrono::seconds offset) {
  using namespace std::chrono;
  return floor<days>(floor<minutes>(instant + offset + seconds(30)));
}

void AppendRouteTime(std::string& out, const RouteTime& time) {
  AppendClock(out, time.utc, time.offset, true);
  out += ' ';
  AppendOffsetText(out, time.offset);
  out += " (";
  // The UTC date only where it is not the zone's.
  const bool sameDate = MinuteDate(time.utc, time.offset) == MinuteDate(time.utc, {});
  AppendClock(out, time.utc, std::chrono::seconds(0), !sameDate);
  out += " UTC)";
}

void WriteLeg(const RouteInputs& inputs, std::size_t index, const RouteLeg& leg,
              std::vector<std::string>& lines) {
  const std::vector<RoutePosition>& positions = inputs.positions;
  lines.emplace_back();
  lines.push_back(" Úsek " + std::to_string(index + 1) + ": " + positions[index].name + " -> " +
                  positions[index + 1].name);
  lines.push_back("   Ortodroma: " + MilesAndKilometres(leg.greatCircleMetres) + ", kurz " +
                  Degrees(leg.initialCourse) + " -> " + Degrees(leg.finalCourse));
  lines.push_back("   Loxodroma: " + MilesAndKilometres(leg.rhumb.metres) + ", kurz " +
                  Degrees(leg.rhumb.course));
  lines.push_back("   Úspora ortodromy: " + MilesAndKilometres(leg.savingMetres));
  if (leg.vertex) {
    lines.push_back("   Vrchol: " + NavigatorPositionText(leg.vertex->point) +
                    (leg.vertex->onLeg ? " (na úseku)" : " (mimo úsek)"));
  } else {
    lines.push_back("   Vrchol: žádný, úsek leží na rovníku");
  }
  if (leg.composite) {
    lines.push_back("   Složená plavba pod mezní šířkou " +
                    NavigatorAngleText(*inputs.limitLatitude, NavigatorAxis::kLatitude) + ":");
    for (const CompositePart& part : leg.composite->parts) {
      const bool parallel = part.kind == CompositePartKind::kParallel;
      lines.push_back(std::string(parallel ? "     rovnoběžka " : "     ortodroma  ") +
                      NavigatorPositionText(part.from) + " -> " + NavigatorPositionText(part.to) +
                      ": " + MilesAndKilometres(part.metres) + ", kurz " +
                      Degrees(part.initialCourse) +
                      (parallel ? std::string() : " -> " + Degrees(part.finalCourse)));
    }
    lines.push_back("     celkem " + MilesAndKilometres(leg.composite->metres));
  }
  if (leg.time) lines.push_back("   Čas: " + PassageTimeText(*leg.time));
  if (leg.departure) {
    lines.push_back("   Odjezd: " + RouteTimeText(*leg.departure));
    lines.push_back("   Příjezd: " + RouteTimeText(*leg.arrival));
  }
  if (leg.waypoints.empty()) return;
  lines.push_back(leg.composite ? "   Body složené plavby (uplynulo; loxodromou k dalšímu):"
                                : "   Body na ortodromě (uplynulo; loxodromou k dalšímu):");
  // Room for the waypoints' lines at once, growing as push_back would over many legs.
  if (const std::size_t needed = lines.size() + leg.waypoints.size() + 1;
      needed > lines.capacity()) {
    lines.reserve(std::max(needed, 2 * lines.capacity()));
  }
  for (std::size_t k = 0; k < leg.waypoints.size(); ++k) {
    const RouteWaypoint& waypoint = leg.waypoints[k];
    std::string line;
    // Room for the longest line (a position, two distances, a course and an ETA with dates), so
    // that it is allocated once.
    line.reserve(160);
    line += "   ";
    // The number right-aligned in four places, as far as it fits.
    for (std::size_t width = k < 10 ? 3 : k < 100 ? 2 : k < 1000 ? 1 : 0; width > 0; --width) {
      line += ' ';
    }
    AppendDigits(line, k, 1);
    line += "  ";
    AppendNavigatorPositionText(line, waypoint.point);
    line += "  ";
    AppendFixed<3>(line, waypoint.legRunMetres / kMetresPerNauticalMile);
    line += " nm";
    if (waypoint.toNext) {
      line += "; ";
      AppendCourse(line, waypoint.toNext->course);
      line += "° ";
      AppendFixed<3>(line, waypoint.toNext->metres / kMetresPerNauticalMile);
      line += " nm";
    }
    if (waypoint.eta) {
      line += "; ";
      AppendRouteTime(line, *waypoint.eta);
    }
    lines.push_back(std::move(line));
  }
  lines.push_back("   Součet loxodrom mezi body: " + MilesAndKilometres(leg.waypointRhumbMetres) +
                  (leg.composite ? " (složená plavba " : " (ortodroma ") +
                  NauticalMiles(leg.sailedMetres) + " nm)");
}

void WriteRouteValues(const RouteRun& run, ValueTexts& values) {
  const RouteLeg& leg = run.solution->legs.front();
  AppendFixed<3>(values.add(), leg.greatCircleMetres / kMetresPerNauticalMile);
  AppendFixed<3>(values.add(), leg.greatCircleMetres / 1000.0);
  AppendCourse(values.add(), leg.initialCourse);
  AppendCourse(values.add(), leg.finalCourse);
  AppendFixed<3>(values.add(), leg.rhumb.metres / kMetresPerNauticalMile);
  AppendFixed<3>(values.add(), leg.rhumb.metres / 1000.0);
  AppendCourse(values.add(), leg.rhumb.course);
  AppendFixed<3>(values.add(), leg.savingMetres / kMetresPerNauticalMile);
  if (leg.vertex) {
    AppendFixed<4>(values.add(), leg.vertex->point.latitude);
    AppendFixed<4>(values.add(), leg.vertex->point.longitude);
    values.add().append(leg.vertex->onLeg ? std::string_view("yes") : std::string_view("no"));
  } else {
    values.addNone();
    values.addNone();
    values.add().append("no", 2);
  }
}

}  // namespace

std::string CourseText(double course) {
  std::string text;
  AppendCourse(text, course);
  return text;
}

std::string RouteTimeText(const RouteTime& time) {
  std::string text;
  AppendRouteTime(text, time);
  return text;
}

std::string PassageTimeText(std::chrono::seconds duration) {
  const long long minutes = (duration.count() + 30) / 60;
  char text[48];
  if (minutes >= 24 * 60) {
    std::snprintf(text, sizeof text, "%lld d %02lld h %02lld min", minutes / (24 * 60),
                  minutes / 60 % 24, minutes % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld h %02lld min", minutes / 60, minutes % 60);
  }
  return text;
}

std::vector<std::string> RouteLines(const RouteInputs& inputs, const RouteSolution& solution) {
  std::vector<std::string> lines;
  lines.push_back(inputs.earth == RouteEarth::kWgs84
                      ? " Trasa na elipsoidu WGS84 (ortodroma je geodetika), 1 nm = 1852 m"
                      : " Trasa na kouli o poloměru 6371.116 km, 1 nm = 1852 m");
  for (std::size_t i = 0; i < inputs.positions.size(); ++i) {
    const RoutePosition& position = inputs.positions[i];
    lines.push_back(" " + position.name + ": " + NavigatorPositionText(position.point) + " (" +
                    DecimalPositionText(position.point) + ")");
  }
  if (inputs.speedKnots) {
    lines.push_back(" Rychlost: " + FixedText(*inputs.speedKnots, 1) + " uzlů");
  }
  for (std::size_t i = 0; i < solution.legs.size(); ++i) {
    WriteLeg(inputs, i, solution.legs[i], lines);
  }
  lines.emplace_back();
  lines.push_back(" Celkem ortodroma: " + MilesAndKilometres(solution.greatCircleMetres));
  lines.push_back(" Celkem loxodroma: " + MilesAndKilometres(solution.rhumbMetres));
  lines.push_back(" Celkem úspora:    " + MilesAndKilometres(solution.savingMetres));
  if (inputs.limitLatitude) {
    lines.push_back(" Celkem plaveno:   " + MilesAndKilometres(solution.sailedMetres));
  }
  if (solution.time) lines.push_back(" Celkem čas: " + PassageTimeText(*solution.time));
  if (solution.arrival) lines.push_back(" Příjezd: " + RouteTimeText(*solution.arrival));
  return lines;
}

ReportColumns<RouteRun> RouteColumns(AngleNotation) { return {kRouteColumns, &WriteRouteValues}; }

}  // namespace velunor
