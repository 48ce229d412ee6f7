#pragma once

// Writing a route: its Czech lines, and the values of one leg in the batch's columns.
// Distances in nautical miles and kilometres with three decimals, courses and vertex
// positions in degrees with four (courses 0 up to, not including, 360).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/report_columns.h"
#include "calc/route.h"

namespace velunor {

// The route's lines: the surface, the positions in the navigator's form and in decimal, then
// for each leg its great circle (nm, km, initial and final course), rhumb line (nm, km,
// course), saving, vertex (and whether it lies on the leg), composite sailing, time and times
// of leaving and arriving, and its waypoints (position, distance run, rhumb-line course and
// distance to the next, ETA) with the total of their rhumb lines; last the route's totals.
std::vector<std::string> RouteLines(const RouteInputs& inputs, const RouteSolution& solution);

// A true course with four decimals: "244.3151"; a course that rounds to 360 is "0.0000".
std::string CourseText(double course);

// "2027-01-20 14:32 -04:00 (18:32 UTC)": the zone's clock time to the minute with its offset,
// and the UTC time (with its date where that differs).
std::string RouteTimeText(const RouteTime& time);

// "9 d 05 h 12 min", "5 h 03 min": a duration to the minute.
std::string PassageTimeText(std::chrono::seconds duration);

// gc_nm, gc_km, initial_course_deg, final_course_deg, rhumb_nm, rhumb_km, rhumb_course_deg,
// saving_nm, vertex_lat_deg, vertex_lon_deg (none along the equator), vertex_on_leg ("yes",
// "no"): the first leg of the run (a batch line is one leg).
ReportColumns<RouteRun> RouteColumns(AngleNotation notation);

}  // namespace velunor
