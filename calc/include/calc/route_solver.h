#pragma once

// The route's numeric core: legs, waypoints, composite sailing and times from the positions
// as read (route.h), every geodesic and rhumb-line value GeographicLib's (Geodesic,
// GeodesicLine, Rhumb, RhumbLine). No text is read here; the messages are the route's own.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/route.h"

namespace velunor {

struct RouteSolving {
  std::optional<RouteSolution> solution;
  std::string message;  // without a solution: why (a zero-length or antipodal leg, ...)
};

// Solves every leg of the inputs. Ends without a solution, with its message, for two equal
// consecutive positions, for antipodal ones (the message gives the distance), for a limit a
// leg cannot keep (an end beyond it), for a spacing that gives no waypoint on any leg, and for
// more than kMaxRouteWaypoints waypoints. Raises nothing but std::bad_alloc.
RouteSolving SolveRoute(const RouteInputs& inputs);

// Points along a leg for drawing it on a chart: `intervals` + 1 points of its great circle
// and of its rhumb line, equally spaced by distance, its ends included; for a composite
// sailing, the great circle's points are those of its parts in order (the parallel a rhumb
// line). `intervals` of 0 counts as 1. Raises nothing but std::bad_alloc.
struct LegPaths {
  std::vector<RoutePoint> greatCircle;
  std::vector<RoutePoint> rhumb;
};
LegPaths LegDrawingPaths(RouteEarth earth, const RouteLeg& leg, std::size_t intervals);

}  // namespace velunor
