#pragma once

// A solved route as a table of the points a navigator steers by: one row a waypoint (or, without
// waypoints, a position), in route order, numbered from 1; a position joining two legs is one
// row. A window's table of waypoints and legs and the charts' numbered marks are these rows.

#include <string>
#include <vector>

#include "calc/route.h"

namespace velunor {

struct RouteTableRow {
  RoutePoint point;
  std::string number;    // "1", "2", ...
  std::string name;      // the position's name; empty for a waypoint between positions
  std::string position;  // "38°42.000' N 009°25.200' W"
  std::string run;       // distance run from the route's start, "0.000" nm
  // The course and distance to the next row: along a rhumb line between waypoints (the course to
  // steer), along the leg's great circle (its initial course and the distance sailed) between
  // positions without waypoints; empty on the last row.
  std::string course;    // "244.3151"
  std::string distance;  // "120.507" nm
  std::string eta;       // with a departure: RouteTimeText, else empty
};

// The rows of a solved route. Raises nothing but std::bad_alloc.
std::vector<RouteTableRow> RouteTableRows(const RouteInputs& inputs, const RouteSolution& solution);

}  // namespace velunor
