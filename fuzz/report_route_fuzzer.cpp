// RunRoute on arbitrary texts. Input: a line of option letters ("s" the sphere, "d" waypoints
// by distance, "m" by meridians, "p" by parts, "l" a limit, "v" a speed and a departure), then
// one text a line: the positions' latitudes and longitudes. Each text is also read by the
// plain-decimal fast path and by the general path, which must agree; the values the route
// prints by the fast fixed-decimal path and by to_chars, which must agree too.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/nav_position.h"
#include "calc/route.h"
#include "check.h"
#include "fixed_text.h"
#include "report_check.h"

namespace {

using namespace fuzzcheck;
using velunor::NavigatorAngleReading;
using velunor::NavigatorAxis;

void CheckFixed(double value, int decimals) {
  std::string fast;
  std::string general;
  velunor::AppendFixed(fast, value, decimals);
  velunor::AppendFixedByCharconv(general, value, decimals);
  Require(fast == general, "fixed decimals differ: " + fast + " " + general);
}

void CheckCourse(double course) {
  Require(course >= 0 && course < 360, "a course outside 0 up to 360: " + Show(course));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> fields = SplitFields(data, size);
  const std::string options = fields.front();
  fields.erase(fields.begin());
  if (fields.size() > 40) return 0;
  for (std::string& field : fields) field = TextOf(field, velunor::reference::BuildRealText);

  for (std::size_t i = 0; i < fields.size(); ++i) {
    const NavigatorAxis axis = i % 2 == 0 ? NavigatorAxis::kLatitude : NavigatorAxis::kLongitude;
    const NavigatorAngleReading fast = velunor::ReadNavigatorAngle(fields[i], axis);
    const NavigatorAngleReading general = velunor::ReadNavigatorAngleByParts(fields[i], axis);
    Require(fast.degrees.has_value() == general.degrees.has_value() &&
                (!fast.degrees || *fast.degrees == *general.degrees) &&
                fast.message == general.message,
            "the fast and the general reading differ for " + Printable(fields[i]));
    if (fast.degrees) {
      Require(std::fabs(*fast.degrees) <= (axis == NavigatorAxis::kLatitude ? 90 : 180),
              "an angle out of range read " + Printable(fields[i]));
      for (int decimals = 0; decimals <= 6; ++decimals) CheckFixed(*fast.degrees, decimals);
    }
  }

  const std::vector<std::string_view> coordinates(fields.begin(), fields.end());
  velunor::RouteTexts route;
  route.coordinates = coordinates;
  const auto has = [&](char c) { return options.find(c) != std::string::npos; };
  if (has('s')) route.earth = velunor::RouteEarth::kSphere;
  if (has('d')) route.every = "500nm";
  if (has('m')) route.every = "15deg";
  if (has('p')) route.parts = "3";
  if (has('l')) route.limit = "50N";
  if (has('v')) {
    route.speed = "11.5";
    route.depart = "2027-03-27 22:30";
    route.zone = "Europe/Lisbon";
  }
  const velunor::RouteRun run = velunor::RunRoute(route);
  // Where two or more positions' texts come in pairs, a run names the first of them that does
  // not read, and none where they all read; otherwise it names no position's text.
  std::optional<std::size_t> firstBad;
  for (std::size_t i = 0; i < fields.size() && !firstBad; ++i) {
    const NavigatorAxis axis = i % 2 == 0 ? NavigatorAxis::kLatitude : NavigatorAxis::kLongitude;
    if (!velunor::ReadNavigatorAngle(fields[i], axis).degrees) firstBad = i;
  }
  const bool paired = fields.size() % 2 == 0 && fields.size() >= 4;
  std::optional<std::size_t> named;
  if (run.refused && (run.refused->kind == velunor::RouteTextKind::kLatitude ||
                      run.refused->kind == velunor::RouteTextKind::kLongitude)) {
    named = 2 * run.refused->position +
            (run.refused->kind == velunor::RouteTextKind::kLongitude ? 1 : 0);
  }
  Require(named == (paired ? firstBad : std::nullopt),
          "the run names another position's text than the first that does not read");
  Require(!run.refused || run.outcome == velunor::ReportOutcome::kMessage,
          "a run without a message names a text");
  if (run.outcome != velunor::ReportOutcome::kLines) {
    Require(run.outcome == velunor::ReportOutcome::kMessage && !run.message.empty() &&
                run.lines.empty(),
            "a route without lines has no message");
    return 0;
  }
  Require(!run.lines.empty(), "a route with no lines");
  for (const velunor::RouteLeg& leg : run.solution->legs) {
    CheckCourse(leg.initialCourse);
    CheckCourse(leg.finalCourse);
    CheckCourse(leg.rhumb.course);
    Require(leg.greatCircleMetres > 0 && leg.greatCircleMetres <= 20004e3,
            "a great circle of " + Show(leg.greatCircleMetres) + " m");
    // The geodesic is the shortest line; the rhumb line may tie it to rounding.
    Require(leg.rhumb.metres >= leg.greatCircleMetres * (1 - 1e-12) - 1e-6,
            "a rhumb line shorter than the great circle");
    for (const double value :
         {leg.greatCircleMetres / 1852, leg.rhumb.metres / 1000, leg.savingMetres / 1852}) {
      CheckFixed(value, 3);
    }
    if (leg.composite) {
      for (const velunor::CompositePart& part : leg.composite->parts) {
        Require(
            std::fabs(part.from.latitude) <= 50 + 1e-9 && std::fabs(part.to.latitude) <= 50 + 1e-9,
            "a composite part beyond the limit");
      }
    }
    for (const velunor::RouteWaypoint& waypoint : leg.waypoints) {
      Require(waypoint.legRunMetres >= 0 && waypoint.legRunMetres <= leg.sailedMetres,
              "a waypoint off its leg");
      if (waypoint.toNext) CheckCourse(waypoint.toNext->course);
    }
  }
  return 0;
}
