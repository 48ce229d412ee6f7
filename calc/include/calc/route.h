#pragma once

// Passage planning: a route of two or more positions, leg by leg, on the WGS84 ellipsoid (or,
// asked for, on the sphere of the loxodrome report's radius), as a navigator plans it: the
// great circle's distance in nautical miles and kilometres with its initial and final true
// course, the rhumb line's distance and constant course, what the great circle saves, its
// vertex; waypoints along the great circle with the rhumb-line course and distance between
// them; composite sailing below a limiting latitude; the time at a planned speed and the ETA
// from a departure in a time zone. Every geodesic and rhumb-line value comes from GeographicLib
// (route_solver.cpp); this header holds no library type.
//
// Angles are degrees, latitudes north and longitudes east positive, courses true (0 up to 360,
// clockwise from north); distances metres (a nautical mile is kMetresPerNauticalMile).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/clock_zone.h"
#include "calc/report_run.h"

namespace velunor {

inline constexpr double kMetresPerNauticalMile = 1852.0;
// The loxodrome report's sphere (EarthRadiusKm in solvers.h), in metres.
inline constexpr double kRouteSphereRadiusMetres = 6371116.0;
// The most waypoints one route holds (over all its legs), and the most positions: a text or a
// file asking for more ends in a message rather than in an unbounded list.
inline constexpr std::size_t kMaxRouteWaypoints = 1000000;
inline constexpr std::size_t kMaxRoutePositions = 100000;

// The surface a route is solved on.
enum class RouteEarth : std::uint8_t {
  kWgs84,   // the WGS84 ellipsoid; there the "great circle" is the geodesic
  kSphere,  // a sphere of kRouteSphereRadiusMetres
};

// The texts of a route, as a window's fields or the command line's arguments hand them.
struct RouteTexts {
  // Latitude, longitude, latitude, longitude, ...: two texts a position, in any form
  // ReadNavigatorAngle takes ("38.70", "38.70N", "N 38 42.0", "38°42.000'N", "38°42'00\"N").
  std::span<const std::string_view> coordinates;
  // The positions' names (a GPX file's), one a position, or empty: then they are numbered, as
  // is a position whose name is empty.
  std::span<const std::string_view> names;
  RouteEarth earth = RouteEarth::kWgs84;
  // Waypoints, at most one of the two: `every` "5deg" (on each meridian that is a multiple of
  // 5 degrees) or "300nm" (every 300 nautical miles along the leg); `parts` "N" (N equal parts
  // of each leg). Empty: no waypoints.
  std::string_view every;
  std::string_view parts;
  // The limiting latitude of composite sailing ("45N", "45S", "-45", "45°30'N"); empty: none.
  std::string_view limit;
  // The planned speed in knots ("12", "12.5"); empty: no times.
  std::string_view speed;
  // The departure as a date and clock time in `zone` ("2027-01-15 08:00", "2027-01-15T08:00",
  // seconds optional; the date also as "15.1.2027"); needs a speed. Empty: no ETA.
  std::string_view depart;
  // The zone of the departure and ETAs, as ClockZone::Find takes it; empty: UTC. Without a
  // departure it is not read.
  std::string_view zone;
  // false: the run writes no lines (a tsv batch needs only the values).
  bool writeLines = true;
};

struct RoutePoint {
  double latitude = 0;
  double longitude = 0;  // -180 up to 180
};

struct RoutePosition {
  RoutePoint point;
  std::string name;  // as given, or "1", "2", ... in order
};

enum class WaypointSpacingKind : std::uint8_t { kNone, kMeridians, kDistance, kParts };

struct WaypointSpacing {
  WaypointSpacingKind kind = WaypointSpacingKind::kNone;
  double degrees = 0;       // kMeridians: the meridians are the multiples of this
  double metres = 0;        // kDistance
  std::uint32_t parts = 0;  // kParts
};

// A departure: the instant and the zone whose clock shows it and the ETAs.
struct RouteDeparture {
  std::chrono::sys_seconds utc{};
  ClockZone zone;
};

// The inputs as read and checked; the run bounds nothing, so a route's run has `read` and no
// `bounded`.
struct RouteInputs {
  RouteEarth earth = RouteEarth::kWgs84;
  std::vector<RoutePosition> positions;  // two or more
  WaypointSpacing spacing;
  std::optional<double> limitLatitude;  // composite sailing: north positive, 0 < |L| < 90
  std::optional<double> speedKnots;     // > 0
  std::optional<RouteDeparture> departure;
};

// A moment of the route: the instant, and the clock of the departure's zone at it.
struct RouteTime {
  std::chrono::sys_seconds utc{};
  std::chrono::seconds offset{0};  // the zone's clock reads utc + offset
};

// The rhumb line from one point to another: its constant true course and its length.
struct RhumbStep {
  double course = 0;
  double metres = 0;
};

struct RouteWaypoint {
  RoutePoint point;
  double legRunMetres = 0;    // along what the leg sails, from its start
  double routeRunMetres = 0;  // from the route's start, over what the legs before sail
  // The rhumb line to the next waypoint of the leg (the course to steer); none for the last.
  std::optional<RhumbStep> toNext;
  std::optional<RouteTime> eta;  // with a departure
};

// The point of the leg's great circle nearest a pole: of its two vertices the one whose arc
// from the leg's middle is the shorter (the northern for a leg in the north).
struct RouteVertex {
  RoutePoint point;
  bool onLeg = false;  // between the leg's ends (ends included)
};

// One part of a composite sailing.
enum class CompositePartKind : std::uint8_t { kGreatCircle, kParallel };

struct CompositePart {
  CompositePartKind kind = CompositePartKind::kGreatCircle;
  RoutePoint from;
  RoutePoint to;
  double metres = 0;
  double initialCourse = 0;  // along a parallel 90 or 270
  double finalCourse = 0;
};

// A leg sailed below (or above, in the south) the limiting latitude: the great circle from
// the start that touches the limit, the parallel, and the great circle that leaves it for the
// end. A part of zero length (an end on the limit) is kept, with length 0.
struct CompositeSailing {
  std::vector<CompositePart> parts;  // three
  double metres = 0;
};

struct RouteLeg {
  // Provided, so that a leg made in place (a solver makes one for each of a batch's millions)
  // gets its members' own initial values and not a clearing of the whole leg before them.
  RouteLeg() {}

  RoutePoint from;
  RoutePoint to;
  double greatCircleMetres = 0;
  double initialCourse = 0;  // at `from`
  double finalCourse = 0;    // at `to`, the course the great circle arrives on
  RhumbStep rhumb;
  double savingMetres = 0;  // rhumb minus great circle
  // None for a leg along the equator, whose every point is as near the poles.
  std::optional<RouteVertex> vertex;
  // With a spacing: the leg's start, the waypoints in order, the leg's end; on the great
  // circle, or for a composite sailing along its parts, with the points where it meets and
  // leaves the limit (its runs then along the composite).
  std::vector<RouteWaypoint> waypoints;
  double waypointRhumbMetres = 0;  // the total of the waypoints' rhumb lines
  // With a limit that the leg's great circle passes: the composite sailing, which is then
  // what the leg's time counts.
  std::optional<CompositeSailing> composite;
  double sailedMetres = 0;                   // the composite's length, or the great circle's
  std::optional<std::chrono::seconds> time;  // with a speed, rounded to the second
  std::optional<RouteTime> departure;        // with a departure: leaving `from`
  std::optional<RouteTime> arrival;          // and reaching `to`
};

struct RouteSolution {
  RouteSolution() {}  // as RouteLeg's

  std::vector<RouteLeg> legs;
  double greatCircleMetres = 0;
  double rhumbMetres = 0;
  double savingMetres = 0;
  double sailedMetres = 0;  // over the composite sailings where there are some
  std::optional<std::chrono::seconds> time;
  std::optional<RouteTime> arrival;
};

// One of the texts of RouteTexts: a position's latitude or longitude, or an option.
enum class RouteTextKind : std::uint8_t {
  kLatitude,   // texts.coordinates[2 * position]
  kLongitude,  // texts.coordinates[2 * position + 1]
  kEvery,
  kParts,
  kLimit,
  kSpeed,
  kDepart,
  kZone,
};

struct RouteTextRef {
  RouteTextKind kind = RouteTextKind::kLatitude;
  std::size_t position = 0;  // kLatitude, kLongitude: the position, from 0; otherwise 0

  bool operator==(const RouteTextRef&) const = default;
};

// A route's run names the text its message is about, so that a window marks the field that
// holds it without reading the texts again.
struct RouteRun : ReportRun<RouteInputs, RouteSolution> {
  // kMessage about one text the run could not take: that text. None for any other outcome,
  // and for a message about the texts together (their count, a spacing given twice) or about
  // the route the solver was given (a leg of zero length or between antipodes, a limit a leg
  // cannot keep, a spacing that gives no waypoint or too many).
  std::optional<RouteTextRef> refused;
};

// Reads, checks, solves and writes a route. A text that does not read ends the run in a
// message naming it: a position in no known form, out of range, with a hemisphere letter of
// the other axis, minutes or seconds of 60 or more; fewer than two positions or an odd number
// of texts; two equal consecutive positions (a leg of zero length); antipodal consecutive
// positions (the great circle is not unique; the message gives the distance); a spacing of
// zero, given twice, or that gives no waypoint on any leg; a limit that is not a latitude
// strictly between 0 and 90 or that a leg cannot keep (an end beyond it); a speed of zero or
// less; a departure that does not read, without a speed, or in a zone Find does not know or at
// a clock time the zone skipped; more than kMaxRouteWaypoints waypoints. A message about one
// text names it in `refused` (a departure without a speed names the departure). Lines:
// RouteLines (route_text.h). Raises nothing but std::bad_alloc.
RouteRun RunRoute(const RouteTexts& texts);

}  // namespace velunor
