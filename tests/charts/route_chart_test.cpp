// The route chart's geometry: the loxodrome is straight on the Mercator chart at the course the
// solver gives, both routes run between the marked positions, and the orthodrome reaches the
// vertex that spherical trigonometry gives.
#include "charts/route_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velunor::charts {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

struct Leg {
  const char* name;
  double latitude1, longitude1, latitude2, longitude2;
};

const Leg kLegs[] = {
    {"PragueToNewYork", 50, 14, 40, -74},
    {"NewYorkToPrague", 40, -74, 50, 14},
    {"TokyoToSanFranciscoAcrossTheDateLine", 35.7, 139.7, 37.8, -122.4},
    {"SydneyToSantiagoAcrossTheDateLine", -33.9, 151.2, -33.4, -70.7},
    {"AlongAParallel", 60, 0, 60, 10},
    {"AlongAMeridian", 10, 20, 50, 20},
    {"FromBeyondThePole", 95, 0, 10, 20},
    {"LongitudeBeyond180", 10, 190, 20, -150},
    {"OnePositionTwice", 50, 14, 50, 14},
};

RoutePicture Route(const Leg& leg) {
  PictureFields fields;
  fields.kind = PictureKind::kRouteChart;
  fields.plain = {std::to_string(leg.latitude1), std::to_string(leg.longitude1),
                  std::to_string(leg.latitude2), std::to_string(leg.longitude2)};
  return std::get<RoutePicture>(std::get<Picture>(SolvePicture(fields)));
}

double DistanceFromLine(QPointF point, QPointF a, QPointF b) {
  const QPointF d = b - a;
  const double length = std::hypot(d.x(), d.y());
  if (length == 0) return std::hypot(point.x() - a.x(), point.y() - a.y());
  return std::fabs(d.x() * (point.y() - a.y()) - d.y() * (point.x() - a.x())) / length;
}

struct Unit {
  double x, y, z;
};

Unit ToUnit(double latitude, double longitude) {
  return {std::cos(latitude * kDegree) * std::cos(longitude * kDegree),
          std::cos(latitude * kDegree) * std::sin(longitude * kDegree),
          std::sin(latitude * kDegree)};
}

double Angle(Unit a, Unit b) {
  const Unit c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return std::atan2(std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z),
                    a.x * b.x + a.y * b.y + a.z * b.z);
}

// The highest latitude (in magnitude) on the shorter great-circle arc: the vertex, by
// Clairaut's relation cos(vertex) = |sin(course) cos(latitude)| with the initial course of the
// arc, when the arc reaches it, else the farther end.
double HighestLatitudeOfArc(double latitude1, double longitude1, double latitude2,
                            double longitude2) {
  const double phi1 = latitude1 * kDegree;
  const double phi2 = latitude2 * kDegree;
  const double dLambda = (longitude2 - longitude1) * kDegree;
  const double course = std::atan2(
      std::sin(dLambda) * std::cos(phi2),
      std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda));
  const double vertex = std::acos(std::fabs(std::sin(course) * std::cos(phi1))) / kDegree;
  double highest = std::max(std::fabs(latitude1), std::fabs(latitude2));
  const Unit a = ToUnit(latitude1, longitude1);
  const Unit b = ToUnit(latitude2, longitude2);
  // The circle's northern vertex is the pole's direction less its part along the circle's
  // axis; the southern one is opposite. Each counts where it lies on the arc.
  Unit axis{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  const double axisLength = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (axisLength < 1e-12) return highest;
  axis = {axis.x / axisLength, axis.y / axisLength, axis.z / axisLength};
  Unit north{-axis.z * axis.x, -axis.z * axis.y, 1 - axis.z * axis.z};
  const double northLength = std::sqrt(north.x * north.x + north.y * north.y + north.z * north.z);
  north = {north.x / northLength, north.y / northLength, north.z / northLength};
  for (const Unit& v : {north, Unit{-north.x, -north.y, -north.z}}) {
    if (std::fabs(Angle(a, v) + Angle(v, b) - Angle(a, b)) < 1e-9) {
      highest = std::max(highest, vertex);
    }
  }
  return highest;
}

class RouteChartGeometry : public testing::TestWithParam<Leg> {
 protected:
  void SetUp() override {
    route_ = Route(GetParam());
    scene_ = LayOutRouteChart(route_, {760, 520}, nullptr);
  }

  RoutePicture route_;
  RouteChartScene scene_;
};

TEST_P(RouteChartGeometry, BothRoutesRunBetweenTheMarksInsideTheChart) {
  for (const QPolygonF* line : {&scene_.loxodrome, &scene_.orthodrome}) {
    ASSERT_GE(line->size(), 2);
    EXPECT_EQ(line->front(), scene_.first);
    EXPECT_EQ(line->back(), scene_.second);
  }
  const QRectF area = scene_.frame.area();
  EXPECT_TRUE(area.contains(scene_.first)) << scene_.first.x() << " " << scene_.first.y();
  EXPECT_TRUE(area.contains(scene_.second)) << scene_.second.x() << " " << scene_.second.y();
  // The orthodrome is one unbroken curve: no step jumps a turn of the globe.
  const double quarterTurn = 90 * scene_.frame.pixelsPerRadian() * kDegree;
  for (qsizetype i = 1; i < scene_.orthodrome.size(); ++i) {
    const QPointF step = scene_.orthodrome[i] - scene_.orthodrome[i - 1];
    EXPECT_LT(std::fabs(step.x()), quarterTurn) << i;
  }
}

TEST_P(RouteChartGeometry, TheLoxodromeIsStraightAtTheSolversCourse) {
  for (const QPointF& point : scene_.loxodrome) {
    EXPECT_LT(DistanceFromLine(point, scene_.first, scene_.second), 0.01);
  }
  const QPointF run = scene_.second - scene_.first;
  if (run == QPointF()) return;
  // Mercator keeps angles: the line's angle with a meridian is the course.
  const double chartCourse = std::atan2(std::fabs(run.x()), std::fabs(run.y())) / kDegree;
  EXPECT_NEAR(chartCourse, static_cast<double>(route_.solution.courseDegrees.Value()), 0.001);
}

TEST_P(RouteChartGeometry, TheChartTakesTheShortWayInLongitude) {
  const double longitudeDifference = std::fabs(
      static_cast<double>(route_.first.longitude.Value() - route_.second.longitude.Value()));
  const double folded = std::min(longitudeDifference, 360 - longitudeDifference);
  const double pixelsPerDegree = scene_.frame.pixelsPerRadian() * kDegree;
  EXPECT_NEAR(std::fabs(scene_.second.x() - scene_.first.x()) / pixelsPerDegree, folded, 1e-9);
}

TEST_P(RouteChartGeometry, TheOrthodromeReachesTheVertexOfItsGreatCircle) {
  double highest = 0;
  for (const QPointF& point : scene_.orthodrome) {
    highest = std::max(highest, std::fabs(scene_.frame.toGeo(point).latitude));
  }
  const double expected =
      HighestLatitudeOfArc(static_cast<double>(route_.first.latitude.Value()),
                           static_cast<double>(route_.first.longitude.Value()),
                           static_cast<double>(route_.second.latitude.Value()),
                           static_cast<double>(route_.second.longitude.Value()));
  EXPECT_NEAR(highest, expected, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Legs, RouteChartGeometry, testing::ValuesIn(kLegs),
                         [](const testing::TestParamInfo<Leg>& info) { return info.param.name; });

// Prague to New York: the great circle bows towards the pole, north of both ends and of the
// straight loxodrome.
TEST(RouteChart, TheOrthodromeBowsTowardsThePole) {
  const RouteChartScene scene = LayOutRouteChart(Route(kLegs[0]), {760, 520}, nullptr);
  const QPointF middle = scene.orthodrome[scene.orthodrome.size() / 2];
  const QPointF straight = scene.loxodrome[scene.loxodrome.size() / 2];
  EXPECT_LT(middle.y(), std::min(scene.first.y(), scene.second.y()));
  EXPECT_LT(middle.y(), straight.y());
}

// The chart scales with its picture: the same routes, drawn larger, keep their shape.
TEST(RouteChart, ScalesWithThePicture) {
  const RoutePicture route = Route(kLegs[0]);
  const RouteChartScene small = LayOutRouteChart(route, {380, 260}, nullptr);
  const RouteChartScene large = LayOutRouteChart(route, {1520, 1040}, nullptr);
  EXPECT_TRUE(QRectF(QPointF(), QSizeF(1520, 1040)).contains(large.frame.area()));
  const QPointF smallRun = small.second - small.first;
  const QPointF largeRun = large.second - large.first;
  EXPECT_NEAR(std::atan2(smallRun.y(), smallRun.x()), std::atan2(largeRun.y(), largeRun.x()), 1e-9);
  EXPECT_GT(std::hypot(largeRun.x(), largeRun.y()), 3 * std::hypot(smallRun.x(), smallRun.y()));
}

}  // namespace
}  // namespace velunor::charts
