#include "calc/route_solver.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/Math.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <functional>
#include <utility>

#include "calc/nav_position.h"
#include "fixed_text.h"

namespace velunor {

namespace {

using GeographicLib::Geodesic;
using GeographicLib::GeodesicLine;
using GeographicLib::Math;
using GeographicLib::Rhumb;

// The line's capabilities: positions, azimuths and distances along it, longitudes unrolled.
constexpr unsigned kLineCaps = GeodesicLine::ALL;

// An arc this close to a leg's end (degrees of the auxiliary sphere, some 0.1 mm) counts as
// at the end, so that a vertex at an end is on the leg whatever the last bit says.
constexpr double kArcTolerance = 1e-9;

struct Earth {
  const Geodesic& geodesic;
  const Rhumb& rhumb;
};

Earth EarthOf(RouteEarth earth) {
  if (earth == RouteEarth::kWgs84) return {Geodesic::WGS84(), Rhumb::WGS84()};
  static const Geodesic sphereGeodesic(kRouteSphereRadiusMetres, 0);
  static const Rhumb sphereRhumb(kRouteSphereRadiusMetres, 0);
  return {sphereGeodesic, sphereRhumb};
}

// 0 up to 360.
double TrueCourse(double azimuth) {
  double course = azimuth < 0 ? azimuth + 360 : azimuth;
  if (course >= 360) course -= 360;
  return course + 0.0;
}

RoutePoint Normalised(double latitude, double longitude) {
  return {latitude + 0.0, Math::AngNormalize(longitude) + 0.0};
}

RhumbStep RhumbBetween(const Rhumb& rhumb, RoutePoint from, RoutePoint to) {
  RhumbStep step;
  double azimuth = 0;
  rhumb.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, step.metres, azimuth);
  step.course = TrueCourse(azimuth);
  return step;
}

// A point of the line at arc `arc` from its start, longitude within -180 up to 180.
RoutePoint PointAtArc(const GeodesicLine& line, double arc) {
  double latitude = 0;
  double longitude = 0;
  line.ArcPosition(arc, latitude, longitude);
  return Normalised(latitude, longitude);
}

// The arcs from the line's start of its northern and southern vertices, the one of each
// nearest `middle` (a vertex lies 90 degrees of arc from the equator's crossings), for a line
// whose arc from its northward equator crossing to its start is `equatorialArc`
// (GeodesicLine::EquatorialArc, which costs an atan2: a leg asks for it once).
double VertexArcNear(double equatorialArc, bool northern, double middle) {
  const double arc = (northern ? 90.0 : -90.0) - equatorialArc;
  return arc - 360.0 * std::round((arc - middle) / 360.0);
}

bool ArcOnLeg(double arc, double legArc) {
  return arc >= -kArcTolerance && arc <= legArc + kArcTolerance;
}

// Regula falsi with the Illinois step on a function that changes sign once between `low` and
// `high` (f(low) <= 0 <= f(high) or the reverse): the argument where it is 0, to the last
// bits the function gives.
double RootBetween(const std::function<double(double)>& f, double low, double high) {
  double fLow = f(low);
  double fHigh = f(high);
  if (fLow == 0) return low;
  if (fHigh == 0) return high;
  int side = 0;
  double x = low;
  for (int i = 0; i < 100; ++i) {
    x = (low * fHigh - high * fLow) / (fHigh - fLow);
    if (!(x > std::min(low, high) && x < std::max(low, high))) x = 0.5 * (low + high);
    const double fx = f(x);
    if (fx == 0 || std::fabs(high - low) <= 4 * std::numeric_limits<double>::epsilon() *
                                                std::max(std::fabs(low), std::fabs(high))) {
      return x;
    }
    if ((fx < 0) == (fLow < 0)) {
      low = x;
      fLow = fx;
      if (side == -1) fHigh *= 0.5;
      side = -1;
    } else {
      high = x;
      fHigh = fx;
      if (side == 1) fLow *= 0.5;
      side = 1;
    }
  }
  return x;
}

// The leg's waypoint distances from its start, ends included, for a spacing by distance or
// parts; for meridians, the distances are found with the points (MeridianWaypoints).
std::vector<double> SpacedDistances(const WaypointSpacing& spacing, double legMetres) {
  std::vector<double> distances;
  if (spacing.kind == WaypointSpacingKind::kParts) {
    for (std::uint32_t k = 0; k < spacing.parts; ++k) {
      distances.push_back(legMetres * k / spacing.parts);
    }
    distances.push_back(legMetres);
    return distances;
  }
  // A waypoint closer to the end than a millimetre is the end.
  for (double k = 0;; ++k) {
    const double at = k * spacing.metres;
    if (at >= legMetres - 1e-3) break;
    distances.push_back(at);
  }
  distances.push_back(legMetres);
  return distances;
}

std::size_t WaypointCount(const WaypointSpacing& spacing, const GeodesicLine& line,
                          double longitudeChange) {
  switch (spacing.kind) {
    case WaypointSpacingKind::kNone:
      return 0;
    case WaypointSpacingKind::kParts:
      return spacing.parts + 1;
    case WaypointSpacingKind::kDistance:
      return static_cast<std::size_t>(
                 std::min(line.Distance() / spacing.metres, double(kMaxRouteWaypoints))) +
             2;
    case WaypointSpacingKind::kMeridians:
      break;
  }
  return static_cast<std::size_t>(
             std::min(std::fabs(longitudeChange) / spacing.degrees, double(kMaxRouteWaypoints))) +
         2;
}

// The unrolled longitude of the line's point at distance s.
double UnrolledLongitude(const GeodesicLine& line, double s) {
  double latitude = 0;
  double longitude = 0;
  double ignored = 0;
  line.GenPosition(false, s,
                   GeodesicLine::LATITUDE | GeodesicLine::LONGITUDE | GeodesicLine::LONG_UNROLL,
                   latitude, longitude, ignored, ignored, ignored, ignored, ignored, ignored);
  return longitude;
}

struct SpacedPoint {
  double metres;
  RoutePoint point;
};

// The points of a leg where it crosses the meridians that are multiples of the spacing, with
// the leg's ends. A leg along a meridian crosses none.
std::vector<SpacedPoint> MeridianWaypoints(const GeodesicLine& line, double longitudeChange,
                                           double degrees, RoutePoint from, RoutePoint to,
                                           double legMetres) {
  std::vector<SpacedPoint> points{{0, from}};
  const double start = line.Longitude();
  const double end = start + longitudeChange;
  double sazi0 = 0;
  double cazi0 = 0;
  line.EquatorialAzimuth(sazi0, cazi0);
  if (sazi0 != 0 && longitudeChange != 0) {
    const bool east = longitudeChange > 0;
    double k = east ? std::floor(start / degrees) + 1 : std::ceil(start / degrees) - 1;
    double low = 0;
    for (;; k += east ? 1 : -1) {
      const double meridian = k * degrees;
      if (east ? meridian >= end : meridian <= end) break;
      const auto offset = [&](double s) {
        return east ? UnrolledLongitude(line, s) - meridian : meridian - UnrolledLongitude(line, s);
      };
      const double s = RootBetween(offset, low, line.Distance());
      low = s;
      // The latitude where the leg meets the meridian; the longitude the meridian's own.
      double latitude = 0;
      double longitude = 0;
      line.Position(s, latitude, longitude);
      points.push_back({s, Normalised(latitude, meridian)});
    }
  }
  points.push_back({legMetres, to});
  return points;
}

// ---- Composite sailing ------------------------------------------------------------------

// A point or course mirrored in the equator: composite sailing below a southern limit is the
// mirror of sailing below a northern one.
RoutePoint Mirrored(RoutePoint point, bool mirror) {
  return mirror ? RoutePoint{-point.latitude + 0.0, point.longitude} : point;
}
double MirroredCourse(double course, bool mirror) {
  return mirror ? TrueCourse(180.0 - course) : course;
}

// The latitude of the northern vertex of the geodesic through `point` at `azimuth`.
double NorthernVertexLatitude(const Geodesic& geodesic, RoutePoint point, double azimuth) {
  const GeodesicLine line(geodesic, point.latitude, point.longitude, azimuth, kLineCaps);
  return PointAtArc(line, 90.0 - line.EquatorialArc()).latitude;
}

// The northern vertex of the geodesic from `point` that touches latitude `limit` (point at or
// below it), heading east or west; the point itself when it lies on the limit.
RoutePoint TangentVertex(const Geodesic& geodesic, RoutePoint point, double limit, bool east) {
  if (point.latitude >= limit) return point;
  // From due north (the pole, above the limit) to due east or west (the point itself the
  // vertex, below the limit) the vertex's latitude falls steadily.
  const double azimuth = RootBetween(
      [&](double degrees) {
        return limit - NorthernVertexLatitude(geodesic, point, east ? degrees : -degrees);
      },
      0.0, 90.0);
  const GeodesicLine line(geodesic, point.latitude, point.longitude, east ? azimuth : -azimuth,
                          kLineCaps);
  const RoutePoint vertex = PointAtArc(line, 90.0 - line.EquatorialArc());
  // The vertex touches the limit; its latitude is the limit's to the last bit.
  return {limit, vertex.longitude};
}

CompositePart GreatCirclePart(const Geodesic& geodesic, RoutePoint from, RoutePoint to) {
  CompositePart part;
  part.kind = CompositePartKind::kGreatCircle;
  part.from = from;
  part.to = to;
  double azimuth1 = 0;
  double azimuth2 = 0;
  geodesic.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, part.metres, azimuth1,
                   azimuth2);
  part.initialCourse = TrueCourse(azimuth1);
  part.finalCourse = TrueCourse(azimuth2);
  return part;
}

// The composite sailing of a leg whose great circle passes a northern limit (mirrored for a
// southern one); none where the two tangent points fall the other way round, so that no such
// sailing keeps the leg's direction.
std::optional<CompositeSailing> Composite(const Earth& earth, RoutePoint from, RoutePoint to,
                                          bool east, double limit) {
  const RoutePoint vertexFrom = TangentVertex(earth.geodesic, from, limit, east);
  const RoutePoint vertexTo = TangentVertex(earth.geodesic, to, limit, !east);
  // The parallel runs the leg's way, from the first tangent point to the second.
  const double along = Math::AngDiff(vertexFrom.longitude, vertexTo.longitude);
  if (east ? along < 0 : along > 0) return std::nullopt;
  CompositeSailing sailing;
  sailing.parts.push_back(GreatCirclePart(earth.geodesic, from, vertexFrom));
  CompositePart parallel;
  parallel.kind = CompositePartKind::kParallel;
  parallel.from = vertexFrom;
  parallel.to = vertexTo;
  const RhumbStep step = RhumbBetween(earth.rhumb, vertexFrom, vertexTo);
  parallel.metres = step.metres;
  parallel.initialCourse = parallel.finalCourse = east ? 90.0 : 270.0;
  sailing.parts.push_back(parallel);
  sailing.parts.push_back(GreatCirclePart(earth.geodesic, vertexTo, to));
  for (const CompositePart& part : sailing.parts) sailing.metres += part.metres;
  return sailing;
}

// The waypoints of a composite sailing: its ends, the points where it meets and leaves the
// limit, and between them the points the spacing gives along what is sailed (on the parallel,
// its meridians' points lie on the limit exactly). Runs are along the composite.
std::vector<SpacedPoint> CompositeWaypoints(const Earth& earth, const CompositeSailing& sailing,
                                            const WaypointSpacing& spacing) {
  std::vector<SpacedPoint> points{{0, sailing.parts.front().from}};
  // The distances from the start that the spacing gives, for parts and distance.
  std::vector<double> distances;
  if (spacing.kind != WaypointSpacingKind::kMeridians) {
    distances = SpacedDistances(spacing, sailing.metres);
  }
  const auto inside = [](double d, double start, double end) {
    return d > start + 1e-3 && d < end - 1e-3;
  };
  double start = 0;
  for (std::size_t i = 0; i < sailing.parts.size(); ++i) {
    const CompositePart& part = sailing.parts[i];
    const double end = start + part.metres;
    const bool last = i + 1 == sailing.parts.size();
    if (part.metres > 1e-3 && part.kind == CompositePartKind::kParallel) {
      const GeographicLib::RhumbLine line =
          earth.rhumb.Line(part.from.latitude, part.from.longitude, part.initialCourse);
      const double first = part.from.longitude;
      const double turn = Math::AngDiff(first, part.to.longitude);
      if (spacing.kind == WaypointSpacingKind::kMeridians) {
        const bool east = turn > 0;
        for (double k = east ? std::floor(first / spacing.degrees) + 1
                             : std::ceil(first / spacing.degrees) - 1;
             ; k += east ? 1 : -1) {
          const double meridian = k * spacing.degrees;
          if (east ? meridian >= first + turn : meridian <= first + turn) break;
          // Along a parallel the distance grows with the longitude at an even rate.
          points.push_back({start + part.metres * (meridian - first) / turn,
                            Normalised(part.from.latitude, meridian)});
        }
      } else {
        for (const double d : distances) {
          if (!inside(d, start, end)) continue;
          double latitude = 0;
          double longitude = 0;
          line.Position(d - start, latitude, longitude);
          points.push_back({d, Normalised(part.from.latitude, longitude)});
        }
      }
    } else if (part.metres > 1e-3) {
      const GeodesicLine line = earth.geodesic.InverseLine(
          part.from.latitude, part.from.longitude, part.to.latitude, part.to.longitude, kLineCaps);
      if (spacing.kind == WaypointSpacingKind::kMeridians) {
        double ignored = 0;
        double longitudeEnd = 0;
        line.GenPosition(true, line.Arc(), GeodesicLine::LONGITUDE | GeodesicLine::LONG_UNROLL,
                         ignored, longitudeEnd, ignored, ignored, ignored, ignored, ignored,
                         ignored);
        const std::vector<SpacedPoint> crossings =
            MeridianWaypoints(line, longitudeEnd - part.from.longitude, spacing.degrees, part.from,
                              part.to, part.metres);
        for (std::size_t k = 1; k + 1 < crossings.size(); ++k) {
          points.push_back({start + crossings[k].metres, crossings[k].point});
        }
      } else {
        for (const double d : distances) {
          if (!inside(d, start, end)) continue;
          double latitude = 0;
          double longitude = 0;
          line.Position(d - start, latitude, longitude);
          points.push_back({d, Normalised(latitude, longitude)});
        }
      }
    }
    // The part's end, where the course changes; a part of no length adds none.
    if (part.metres > 1e-3) {
      points.push_back({last ? sailing.metres : end, part.to});
    } else if (last) {
      points.back() = {sailing.metres, part.to};
    }
    start = end;
  }
  return points;
}

std::string PositionNumber(std::size_t index) { return std::to_string(index + 1); }

std::string DistanceText(double metres) {
  return FixedText(metres / 1000.0, 3) + " km (" + FixedText(metres / kMetresPerNauticalMile, 3) +
         " nm)";
}

bool Antipodal(const Geodesic& geodesic, RoutePoint a, RoutePoint b) {
  if (std::fabs(a.latitude) == 90 && a.latitude == -b.latitude) return true;
  // Every case below has the latitudes opposite (on the equator both zero): nearly every leg
  // is decided here, without the longitudes' difference.
  if (a.latitude != -b.latitude) return false;
  const double longitudes = std::fabs(Math::AngDiff(a.longitude, b.longitude));
  if (longitudes == 180) return true;
  // On the equator of an oblate ellipsoid, points further apart than (1 - f) x 180 degrees
  // have two shortest geodesics, mirror images over the two poles.
  return a.latitude == 0 && b.latitude == 0 && geodesic.Flattening() > 0 &&
         longitudes > (1 - geodesic.Flattening()) * 180;
}

// `intervals` + 1 points of the geodesic between two points, ends as given.
void AppendGreatCircle(const Geodesic& geodesic, RoutePoint from, RoutePoint to,
                       std::size_t intervals, std::vector<RoutePoint>& points) {
  const GeodesicLine line =
      geodesic.InverseLine(from.latitude, from.longitude, to.latitude, to.longitude, kLineCaps);
  points.push_back(from);
  for (std::size_t k = 1; k < intervals; ++k) {
    double latitude = 0;
    double longitude = 0;
    line.Position(line.Distance() * static_cast<double>(k) / static_cast<double>(intervals),
                  latitude, longitude);
    points.push_back(Normalised(latitude, longitude));
  }
  points.push_back(to);
}

void AppendRhumbLine(const Rhumb& rhumb, RoutePoint from, RoutePoint to, std::size_t intervals,
                     std::vector<RoutePoint>& points) {
  const RhumbStep step = RhumbBetween(rhumb, from, to);
  const GeographicLib::RhumbLine line = rhumb.Line(from.latitude, from.longitude, step.course);
  points.push_back(from);
  for (std::size_t k = 1; k < intervals; ++k) {
    double latitude = 0;
    double longitude = 0;
    line.Position(step.metres * static_cast<double>(k) / static_cast<double>(intervals), latitude,
                  longitude);
    points.push_back(Normalised(latitude, longitude));
  }
  points.push_back(to);
}

}  // namespace

LegPaths LegDrawingPaths(RouteEarth routeEarth, const RouteLeg& leg, std::size_t intervals) {
  const Earth earth = EarthOf(routeEarth);
  intervals = std::max<std::size_t>(intervals, 1);
  LegPaths paths;
  if (leg.composite) {
    for (const CompositePart& part : leg.composite->parts) {
      std::vector<RoutePoint> points;
      if (part.kind == CompositePartKind::kParallel) {
        AppendRhumbLine(earth.rhumb, part.from, part.to, intervals, points);
      } else {
        AppendGreatCircle(earth.geodesic, part.from, part.to, intervals, points);
      }
      // Each part starts where the one before ended.
      paths.greatCircle.insert(paths.greatCircle.end(),
                               points.begin() + (paths.greatCircle.empty() ? 0 : 1), points.end());
    }
  } else {
    AppendGreatCircle(earth.geodesic, leg.from, leg.to, intervals, paths.greatCircle);
  }
  AppendRhumbLine(earth.rhumb, leg.from, leg.to, intervals, paths.rhumb);
  return paths;
}

RouteSolving SolveRoute(const RouteInputs& inputs) {
  const Earth earth = EarthOf(inputs.earth);
  const std::vector<RoutePosition>& positions = inputs.positions;
  RouteSolving solving;
  const auto stop = [&solving](std::string message) {
    solving.message = std::move(message);
    solving.solution.reset();
    return std::move(solving);
  };
  RouteSolution& solution = solving.solution.emplace();
  solution.legs.reserve(positions.size() - 1);
  std::size_t waypoints = 0;
  bool anyIntermediate = false;
  const double speed = inputs.speedKnots.value_or(0) * kMetresPerNauticalMile / 3600.0;  // m/s
  double sailedBefore = 0;          // metres sailed before the leg
  std::optional<LocalDay> zoneDay;  // the departure zone's day of the last ETA's UTC date
  std::chrono::sys_days zoneDayDate{};

  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    const RoutePoint from = positions[i].point;
    const RoutePoint to = positions[i + 1].point;
    // Written only for a message: a batch solves millions of legs without one.
    const auto legName = [&] {
      return "Úsek " + PositionNumber(i) + " (" + positions[i].name + " -> " +
             positions[i + 1].name + ")";
    };
    RouteLeg& leg = solution.legs.emplace_back();
    leg.from = from;
    leg.to = to;
    double azimuth1 = 0;
    double azimuth2 = 0;
    const double legArc =
        earth.geodesic.Inverse(from.latitude, from.longitude, to.latitude, to.longitude,
                               leg.greatCircleMetres, azimuth1, azimuth2);
    if (leg.greatCircleMetres == 0) {
      return stop(" " + legName() + " má nulovou délku: oba body jsou tentýž " +
                  NavigatorPositionText(from) + " ");
    }
    if (Antipodal(earth.geodesic, from, to)) {
      return stop(" " + legName() + " spojuje protilehlé body: ortodroma mezi nimi není jediná, " +
                  "každá měří " + DistanceText(leg.greatCircleMetres) + " ");
    }
    leg.initialCourse = TrueCourse(azimuth1);
    leg.finalCourse = TrueCourse(azimuth2);
    leg.rhumb = RhumbBetween(earth.rhumb, from, to);
    leg.savingMetres = leg.rhumb.metres - leg.greatCircleMetres;

    // The leg's great circle as a line: the vertex needs only its points by arc; waypoints and
    // the limit need its distances and unrolled longitudes too, which cost a batch of legs
    // without them a third more.
    const bool wholeLine =
        inputs.spacing.kind != WaypointSpacingKind::kNone || inputs.limitLatitude.has_value();
    const GeodesicLine line =
        wholeLine ? earth.geodesic.InverseLine(from.latitude, from.longitude, to.latitude,
                                               to.longitude, kLineCaps)
                  : earth.geodesic.Line(from.latitude, from.longitude, azimuth1,
                                        GeodesicLine::LATITUDE | GeodesicLine::LONGITUDE);
    double sazi0 = 0;
    double cazi0 = 0;
    line.EquatorialAzimuth(sazi0, cazi0);
    if (cazi0 != 0) {
      const double middle = 0.5 * legArc;
      const double equatorialArc = line.EquatorialArc();
      const double northArc = VertexArcNear(equatorialArc, true, middle);
      const double southArc = VertexArcNear(equatorialArc, false, middle);
      const double arc =
          std::fabs(northArc - middle) <= std::fabs(southArc - middle) ? northArc : southArc;
      leg.vertex = RouteVertex{PointAtArc(line, arc), ArcOnLeg(arc, legArc)};
    }

    // The longitude the leg turns through, unrolled (over a pole, half a turn).
    double longitudeChange = 0;
    if (wholeLine) {
      double ignored = 0;
      double longitudeEnd = 0;
      line.GenPosition(true, legArc, GeodesicLine::LONGITUDE | GeodesicLine::LONG_UNROLL, ignored,
                       longitudeEnd, ignored, ignored, ignored, ignored, ignored, ignored);
      longitudeChange = longitudeEnd - from.longitude;
    }

    // Composite sailing where the leg's great circle passes the limit.
    if (inputs.limitLatitude) {
      const double limit = *inputs.limitLatitude;
      const bool mirror = limit < 0;
      const double bound = std::fabs(limit);
      const RoutePoint a = Mirrored(from, mirror);
      const RoutePoint b = Mirrored(to, mirror);
      const auto beyond = [&](RoutePoint p) { return p.latitude > bound; };
      double highest = std::max(a.latitude, b.latitude);
      if (cazi0 != 0) {
        const GeodesicLine mirrored =
            earth.geodesic.InverseLine(a.latitude, a.longitude, b.latitude, b.longitude, kLineCaps);
        const double arc = VertexArcNear(mirrored.EquatorialArc(), true, 0.5 * legArc);
        if (ArcOnLeg(arc, legArc)) highest = std::max(highest, PointAtArc(mirrored, arc).latitude);
      } else if (std::fabs(longitudeChange) >= 180) {
        highest = 90;  // along a meridian over the pole
      }
      if (beyond(a) || beyond(b)) {
        return stop(" " + legName() + ": mezní šířku " +
                    NavigatorAngleText(limit, NavigatorAxis::kLatitude) +
                    " nelze dodržet, konec úseku leží za ní ");
      }
      if (highest > bound) {
        // Below the limit at both ends, but an end in the other hemisphere further from the
        // equator than the limit: every great circle from it passes the limit.
        if (std::fabs(a.latitude) > bound || std::fabs(b.latitude) > bound) {
          return stop(" " + legName() + ": mezní šířku " +
                      NavigatorAngleText(limit, NavigatorAxis::kLatitude) +
                      " nelze dodržet: žádná ortodroma z konce úseku se jí jen nedotkne ");
        }
        std::optional<CompositeSailing> sailing =
            Composite(earth, a, b, longitudeChange >= 0, bound);
        if (!sailing) {
          return stop(" " + legName() + ": mezní šířku " +
                      NavigatorAngleText(limit, NavigatorAxis::kLatitude) + " nelze dodržet ");
        }
        for (CompositePart& part : sailing->parts) {
          part.from = Mirrored(part.from, mirror);
          part.to = Mirrored(part.to, mirror);
          part.initialCourse = MirroredCourse(part.initialCourse, mirror);
          part.finalCourse = MirroredCourse(part.finalCourse, mirror);
        }
        leg.composite = std::move(sailing);
      }
    }
    leg.sailedMetres = leg.composite ? leg.composite->metres : leg.greatCircleMetres;

    // Waypoints along the great circle, or along the composite sailing where there is one.
    if (inputs.spacing.kind != WaypointSpacingKind::kNone) {
      waypoints += WaypointCount(inputs.spacing, line, longitudeChange);
      if (waypoints > kMaxRouteWaypoints) {
        return stop(" Rozestup dává více než " + std::to_string(kMaxRouteWaypoints) +
                    " bodů trasy ");
      }
      std::vector<SpacedPoint> points;
      if (leg.composite) {
        points = CompositeWaypoints(earth, *leg.composite, inputs.spacing);
      } else if (inputs.spacing.kind == WaypointSpacingKind::kMeridians) {
        points = MeridianWaypoints(line, longitudeChange, inputs.spacing.degrees, from, to,
                                   leg.greatCircleMetres);
      } else {
        const std::vector<double> distances =
            SpacedDistances(inputs.spacing, leg.greatCircleMetres);
        points.reserve(distances.size());
        for (std::size_t k = 0; k < distances.size(); ++k) {
          RoutePoint point = k == 0 ? from : to;
          if (k != 0 && k + 1 != distances.size()) {
            double latitude = 0;
            double longitude = 0;
            line.Position(distances[k], latitude, longitude);
            point = Normalised(latitude, longitude);
          }
          points.push_back({distances[k], point});
        }
      }
      anyIntermediate = anyIntermediate || points.size() > 2;
      leg.waypoints.reserve(points.size());
      for (std::size_t k = 0; k < points.size(); ++k) {
        RouteWaypoint& waypoint = leg.waypoints.emplace_back();
        waypoint.point = points[k].point;
        waypoint.legRunMetres = points[k].metres;
        waypoint.routeRunMetres = sailedBefore + points[k].metres;
        if (k + 1 < points.size()) {
          waypoint.toNext = RhumbBetween(earth.rhumb, points[k].point, points[k + 1].point);
          leg.waypointRhumbMetres += waypoint.toNext->metres;
        }
      }
    }

    // Times at the planned speed, by what is sailed.
    if (speed > 0) {
      leg.time = std::chrono::seconds(std::llround(leg.sailedMetres / speed));
      if (inputs.departure) {
        const auto at = [&](double metres) {
          const std::chrono::sys_seconds utc =
              inputs.departure->utc + std::chrono::seconds(std::llround(metres / speed));
          // Consecutive waypoints mostly share a UTC date: its day is found once.
          const std::chrono::sys_days date = std::chrono::floor<std::chrono::days>(utc);
          if (!zoneDay || zoneDayDate != date) {
            zoneDay = inputs.departure->zone.Day(std::chrono::year_month_day{date});
            zoneDayDate = date;
          }
          return RouteTime{utc, zoneDay->OffsetAt(utc)};
        };
        leg.departure = at(sailedBefore);
        leg.arrival = at(sailedBefore + leg.sailedMetres);
        for (RouteWaypoint& waypoint : leg.waypoints) {
          waypoint.eta = at(sailedBefore + waypoint.legRunMetres);
        }
      }
    }
    sailedBefore += leg.sailedMetres;
    solution.greatCircleMetres += leg.greatCircleMetres;
    solution.rhumbMetres += leg.rhumb.metres;
    solution.savingMetres += leg.savingMetres;
  }
  if (inputs.spacing.kind != WaypointSpacingKind::kNone && !anyIntermediate) {
    return stop(" Rozestup bodů nedá na žádném úseku trasy ani jeden bod: úseky jsou kratší ");
  }
  solution.sailedMetres = sailedBefore;
  if (speed > 0) {
    solution.time = std::chrono::seconds(std::llround(solution.sailedMetres / speed));
    if (inputs.departure) solution.arrival = solution.legs.back().arrival;
  }
  return solving;
}

}  // namespace velunor
