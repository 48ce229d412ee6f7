#include "calc/route_table.h"

#include "calc/nav_position.h"
#include "calc/route_text.h"
#include "fixed_text.h"

namespace velunor {
namespace {

std::string NauticalMiles(double metres) { return FixedText(metres / kMetresPerNauticalMile, 3); }

RouteTableRow RowAt(RoutePoint point, std::size_t index, std::string name, double runMetres) {
  RouteTableRow row;
  row.point = point;
  row.number = std::to_string(index + 1);
  row.name = std::move(name);
  row.position = NavigatorPositionText(point);
  row.run = NauticalMiles(runMetres);
  return row;
}

}  // namespace

std::vector<RouteTableRow> RouteTableRows(const RouteInputs& inputs,
                                          const RouteSolution& solution) {
  std::vector<RouteTableRow> rows;
  double run = 0;  // the positions' distance run, where the legs have no waypoints
  for (std::size_t leg = 0; leg < solution.legs.size(); ++leg) {
    const RouteLeg& at = solution.legs[leg];
    const bool lastLeg = leg + 1 == solution.legs.size();
    if (at.waypoints.empty()) {
      RouteTableRow row = RowAt(at.from, rows.size(), inputs.positions[leg].name, run);
      row.course = CourseText(at.initialCourse);
      row.distance = NauticalMiles(at.sailedMetres);
      if (at.departure) row.eta = RouteTimeText(*at.departure);
      rows.push_back(std::move(row));
      run += at.sailedMetres;
      if (lastLeg) {
        RouteTableRow end = RowAt(at.to, rows.size(), inputs.positions[leg + 1].name, run);
        if (at.arrival) end.eta = RouteTimeText(*at.arrival);
        rows.push_back(std::move(end));
      }
      continue;
    }
    // The leg's last waypoint is the next leg's first, which has the course onwards.
    const std::size_t count = at.waypoints.size() - (lastLeg ? 0 : 1);
    for (std::size_t k = 0; k < count; ++k) {
      const RouteWaypoint& waypoint = at.waypoints[k];
      std::string name;
      if (k == 0) name = inputs.positions[leg].name;
      if (lastLeg && k + 1 == at.waypoints.size()) name = inputs.positions[leg + 1].name;
      RouteTableRow row =
          RowAt(waypoint.point, rows.size(), std::move(name), waypoint.routeRunMetres);
      if (waypoint.toNext) {
        row.course = CourseText(waypoint.toNext->course);
        row.distance = NauticalMiles(waypoint.toNext->metres);
      }
      if (waypoint.eta) row.eta = RouteTimeText(*waypoint.eta);
      rows.push_back(std::move(row));
    }
    run = at.waypoints.back().routeRunMetres;
  }
  return rows;
}

}  // namespace velunor
