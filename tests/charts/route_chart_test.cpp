// The route chart's geometry: the loxodrome is straight on the Mercator chart at the course the
// solver gives, both routes run between the marked positions, and the orthodrome reaches the
// vertex that spherical trigonometry gives.
#include "charts/route_chart.h"
#include "picture_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>

namespace velunor::charts {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// A leg as its four field texts, so that a position can differ from another in its last
// digits.
struct Leg {
  const char* name;
  std::array<const char*, 4> fields;
};

const Leg kLegs[] = {
    {"PragueToNewYork", {"50", "14", "40", "-74"}},
    {"NewYorkToPrague", {"40", "-74", "50", "14"}},
    {"TokyoToSanFranciscoAcrossTheDateLine", {"35.7", "139.7", "37.8", "-122.4"}},
    {"SydneyToSantiagoAcrossTheDateLine", {"-33.9", "151.2", "-33.4", "-70.7"}},
    {"AlongAParallel", {"60", "0", "60", "10"}},
    {"AlongAMeridian", {"10", "20", "50", "20"}},
    {"FromBeyondThePole", {"95", "0", "10", "20"}},
    {"LongitudeBeyond180", {"10", "190", "20", "-150"}},
    {"OnePositionTwice", {"50", "14", "50", "14"}},
};

RoutePicture Route(const std::array<const char*, 4>& texts) {
  PictureFields fields;
  fields.kind = PictureKind::kRouteChart;
  for (std::size_t i = 0; i < texts.size(); ++i) fields.plain[i] = texts[i];
  return std::get<RoutePicture>(std::get<Picture>(SolvePicture(fields)));
}

RoutePicture Route(const Leg& leg) { return Route(leg.fields); }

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

// The length of a drawn line on the sphere: the arcs between its points, read back off the chart.
double LengthOnTheSphere(const MercatorFrame& frame, const QPolygonF& line) {
  double radians = 0;
  for (qsizetype i = 1; i < line.size(); ++i) {
    const GeoPoint a = frame.toGeo(line[i - 1]);
    const GeoPoint b = frame.toGeo(line[i]);
    radians += Angle(ToUnit(a.latitude, a.longitude), ToUnit(b.latitude, b.longitude));
  }
  return radians;
}

// How far the report's distance may lie from the true arc: it takes the arc cosine of a cosine
// stored in 40 bits, which near 0 and half a turn loses about the square root of that
// rounding, and the positions it works with are rounded to 40 bits as well.
double ReportedAngleTolerance(double angle) {
  constexpr double kCosineRounding = 4 * 0x1p-40;
  return 1e-11 + std::min(kCosineRounding / std::sin(angle), std::sqrt(2 * kCosineRounding));
}

// What the chart of any leg keeps: the orthodrome's ends are the marks, its length on the
// sphere is the report's distance, both marks are on the chart, and a leg the report measures
// short gets a chart around it, not one of the whole world, away from the poles.
void ExpectSoundOrthodrome(const RoutePicture& route, const std::string& label) {
  const RouteChartScene scene = LayOutRouteChart(route, {760, 520}, nullptr);
  ASSERT_GE(scene.orthodrome.size(), 2) << label;
  EXPECT_EQ(scene.orthodrome.front(), scene.first) << label;
  EXPECT_EQ(scene.orthodrome.back(), scene.second) << label;
  const QRectF area = scene.frame.area();
  EXPECT_TRUE(area.contains(scene.first) && area.contains(scene.second)) << label;

  const double reported = static_cast<double>(route.solution.orthodrome.Value() / EarthRadiusKm);
  const double drawn = LengthOnTheSphere(scene.frame, scene.orthodrome);
  EXPECT_NEAR(drawn, reported, ReportedAngleTolerance(reported))
      << label << ": drawn " << drawn * static_cast<double>(EarthRadiusKm) << " km, reported "
      << static_cast<double>(route.solution.orthodrome.Value()) << " km";
  // Near a pole Mercator's scale runs away, and no chart of it is local.
  const double nearestPole =
      std::max(std::fabs(static_cast<double>(route.first.latitude.Value())),
               std::fabs(static_cast<double>(route.second.latitude.Value())));
  if (reported < 1 / static_cast<double>(EarthRadiusKm) && nearestPole < 89) {
    EXPECT_LT(scene.frame.east() - scene.frame.west(), 20) << label;
  }
}

// Legs where the two positions' vectors give no plane for the great circle: next to nothing
// apart, or about half a turn. Only the report's distance tells these apart.
TEST(RouteChart, LegsWithoutAPlaneFollowTheReportsDistance) {
  const Leg legs[] = {
      {"AHairApart", {"50", "14", "50", "14.0000000005"}},
      {"ATenthOfANanodegreeApart", {"50", "14", "50", "14.0000000001"}},
      {"FiftyNanodegreesApart", {"50", "14", "50", "14.00000005"}},
      {"AHairApartOnTheEquator", {"0", "0", "0", "0.0000000001"}},
      {"AHairApartInLatitude", {"-33.9", "151.2", "-33.9000000002", "151.2"}},
      {"AntipodesOnTheEquator", {"0", "0", "0", "180"}},
      {"AntipodesOffTheEquator", {"50", "14", "-50", "-166"}},
      {"NearlyAntipodes", {"50", "14", "-50", "-165.9999999995"}},
      {"NearlyAntipodesAcrossTheDateLine", {"0", "0.0000000001", "0", "-180"}},
      {"PoleToPole", {"90", "0", "-90", "0"}},
      {"PoleToPoleAcrossMeridians", {"90", "0", "-90", "123"}},
      {"PoleToItself", {"90", "0", "90", "0.0000000005"}},
  };
  for (const Leg& leg : legs) ExpectSoundOrthodrome(Route(leg), leg.name);

  // A leg a hair long stays a short line on a chart around it.
  const RouteChartScene hair = LayOutRouteChart(Route(legs[0]), {760, 520}, nullptr);
  const QPointF run = hair.orthodrome.back() - hair.orthodrome.front();
  EXPECT_LT(std::hypot(run.x(), run.y()), 1);
}

// At every size, the smallest included, the legend stays whole in the picture: on the chart,
// beside a chart narrowed to the world's width, or under the chart where on it it would cover
// a route; and no two parallels overlap, also on a chart from pole to pole, where Mercator
// crowds the parallels near the equator.
TEST(RouteChart, TheLegendAndTheLabelsFitAtEverySize) {
  const std::array<const char*, 4> legs[] = {
      {"50", "14", "40", "-74"},
      {"90", "0", "-90", "0"},
      {"35.7", "139.7", "37.8", "-122.4"},
      {"0", "0", "0", "180"},
  };
  const QSizeF sizes[] = {{1, 1}, {200, 150}, {260, 150}, {380, 260}, {760, 520}, {1520, 700}};
  for (const auto& leg : legs) {
    for (const QSizeF size : sizes) {
      const RouteChartScene scene = LayOutRouteChart(Route(leg), size, nullptr);
      const std::string label = std::string(leg[0]) + " " + leg[1] + " " + leg[2] + " " + leg[3] +
                                " at " + std::to_string(size.width()) + "x" +
                                std::to_string(size.height());
      const QRectF area = scene.frame.area();
      const bool offTheChart = !scene.legendBox.intersects(area);
      EXPECT_TRUE(offTheChart ? scene.picture.contains(scene.legendBox)
                              : area.contains(scene.legendBox))
          << label;
      EXPECT_GT(scene.legendFontPixels, 5) << label;
      for (std::size_t i = 1; i < scene.parallels.size(); ++i) {
        EXPECT_GE(scene.parallels[i - 1].line.y1() - scene.parallels[i].line.y1(), scene.fontPixels)
            << label << ": " << scene.parallels[i - 1].label << " " << scene.parallels[i].label;
      }
    }
  }
}

// The legend keeps the report's distance lines and gives, instead of the angle with the
// meridian, the true course from the first position to the second with its quadrant.
TEST(RouteChart, TheLegendGivesTheDistancesAndTheTrueCourse) {
  struct Case {
    std::array<const char*, 4> leg;
    std::string course;
  };
  const Case cases[] = {
      {{"50", "14", "40", "-74"}, "      Kurz: 260.8359* (JZ)"},  // the meridian angle is 80.8359
      {{"40", "-74", "50", "14"}, "      Kurz: 80.8359* (SV)"},
      {{"-33.9", "151.2", "-33.4", "-70.7"}, "      Kurz: 89.7508* (SV)"},  // east, across 180
      {{"60", "10", "60", "0"}, "      Kurz: 270.0000* (SZ)"},
      {{"50", "20", "10", "20"}, "      Kurz: 180.0000* (JZ)"},
      {{"50", "14", "50", "14"}, "      Kurz: 0.0000* (SV)"},
  };
  for (const Case& c : cases) {
    const RoutePicture route = Route(c.leg);
    const RouteChartScene scene = LayOutRouteChart(route, {760, 520}, nullptr);
    EXPECT_EQ(scene.legend[0], route.lines[0]) << c.course;
    EXPECT_EQ(scene.legend[1], route.lines[1]) << c.course;
    EXPECT_EQ(scene.legend[2], route.lines[2]) << c.course;
    EXPECT_EQ(scene.legend[3], c.course);
  }
}

// A decimal text of n / 10^digits, written digit by digit as a user would type it.
std::string DecimalText(std::int64_t n, int digits) {
  std::string magnitude = std::to_string(n < 0 ? -n : n);
  if (digits > 0) {
    if (static_cast<int>(magnitude.size()) <= digits) {
      magnitude.insert(0, static_cast<std::size_t>(digits) + 1 - magnitude.size(), '0');
    }
    magnitude.insert(magnitude.size() - static_cast<std::size_t>(digits), ".");
  }
  return (n < 0 ? "-" : "") + magnitude;
}

std::int64_t PowerOfTen(int digits) {
  std::int64_t power = 1;
  for (int i = 0; i < digits; ++i) power *= 10;
  return power;
}

// Random legs shaped like typed positions: numbers of up to 13 decimals; the second position
// often a few units of a last decimal from the first, or from its antipode, and latitudes at or
// beyond the poles.
TEST(RouteChartProperty, TheOrthodromeOfRandomLegsIsTheReportsArcBetweenTheMarks) {
  const std::uint64_t seed = 20261215;
  std::mt19937_64 random(seed);
  const auto uniform = [&random](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  for (int trial = 0; trial < 3000; ++trial) {
    const int digits = static_cast<int>(uniform(0, 13));
    const std::int64_t unit = PowerOfTen(digits);
    std::int64_t latitude1 = uniform(-90, 90) * unit + (digits > 0 ? uniform(0, unit - 1) : 0);
    const std::int64_t longitude1 = uniform(-180 * unit, 180 * unit);
    if (uniform(0, 5) == 0) latitude1 = (uniform(0, 1) == 0 ? -1 : 1) * uniform(89, 95) * unit;
    if (latitude1 > 90 * unit && uniform(0, 1) == 0) latitude1 = 90 * unit;
    std::int64_t latitude2 = uniform(-90 * unit, 90 * unit);
    std::int64_t longitude2 = uniform(-180 * unit, 180 * unit);
    const std::int64_t shape = uniform(0, 3);
    if (shape == 1) {  // next to the first position
      latitude2 = latitude1;
      longitude2 = longitude1;
    } else if (shape == 2) {  // next to its antipode
      latitude2 = -latitude1;
      longitude2 = longitude1 + (longitude1 > 0 ? -180 : 180) * unit;
    } else if (shape == 3) {  // at the other pole
      latitude2 = (latitude1 > 0 ? -90 : 90) * unit;
    }
    if (shape != 0 && uniform(0, 3) != 0) {
      latitude2 += uniform(-9, 9);
      longitude2 += uniform(-9, 9);
    }
    const std::array<std::string, 4> texts = {
        DecimalText(latitude1, digits), DecimalText(longitude1, digits),
        DecimalText(latitude2, digits), DecimalText(longitude2, digits)};
    PictureFields fields;
    fields.kind = PictureKind::kRouteChart;
    for (std::size_t i = 0; i < texts.size(); ++i) fields.plain[i] = texts[i];
    const PictureOutcome outcome = SolvePicture(fields);
    const auto* picture = std::get_if<Picture>(&outcome);
    const std::string label = "seed " + std::to_string(seed) + ": " + texts[0] + " " + texts[1] +
                              " " + texts[2] + " " + texts[3];
    ASSERT_NE(picture, nullptr) << label;
    ExpectSoundOrthodrome(std::get<RoutePicture>(*picture), label);
    if (HasFailure()) break;
  }
}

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
