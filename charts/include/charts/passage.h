#pragma once

// What the pictures of a planned passage show: the route's legs as the report solved them (the
// great circle it sampled, the waypoints and the rhumb lines between them that are sailed, the
// single rhumb line, a composite sailing's path, the vertex), the limiting parallel, and the
// report's own lines for the legend. Nothing here solves: the pictures only place the values.

#include <optional>
#include <string>
#include <vector>

#include "charts/coastlines.h"  // GeoPoint

namespace velunor::charts {

struct PassageLeg {
  // The leg's great circle (on the ellipsoid, its geodesic) from the leg's start to its end,
  // as the report sampled it, dense enough to draw; the ends exactly the leg's.
  std::vector<GeoPoint> greatCircle;
  // The leg's single rhumb line from its start to its end, as the report sampled it; empty:
  // the charts draw it as the line straight on a Mercator chart.
  std::vector<GeoPoint> rhumbLine;
  // What is sailed: the leg's start, its waypoints and its end, joined by rhumb lines. Without
  // waypoints, the start and the end.
  std::vector<GeoPoint> track;
  // A composite sailing's path (the great circle to the limit, the parallel, the great circle
  // from it), sampled by the report; empty for a leg sailed on its great circle.
  std::vector<GeoPoint> composite;
  // The vertex of the leg's great circle where it lies on the leg.
  std::optional<GeoPoint> vertex;
};

// A marked point of the route: every position and waypoint, in route order, numbered from 1
// as the report's table numbers them; a position has its name too.
struct PassageMark {
  GeoPoint point;
  std::string number;
  std::string name;  // empty for a waypoint between positions
};

// What a line or mark of the pictures stands for, which decides how it is drawn in the legend.
enum class PassageLegendKind : unsigned char {
  kTrack,        // the rhumb lines between waypoints
  kGreatCircle,  // the true great circle
  kRhumbLine,    // the single rhumb line of a leg
  kComposite,    // a composite sailing
  kLimit,        // the limiting parallel
  kVertex,
  kWaypoint,
};

struct PassageLegendLine {
  PassageLegendKind kind = PassageLegendKind::kTrack;
  std::string text;  // the report's own words
};

struct PassagePicture {
  std::string title;  // the route, as the report names it
  std::vector<PassageLeg> legs;
  std::vector<PassageMark> marks;
  std::optional<double> limitLatitude;
  std::vector<PassageLegendLine> legend;
  std::vector<std::string> lines;  // the report's lines, for whoever cannot see the picture
};

}  // namespace velunor::charts
