// The passage charts' geometry: the drawn track runs from mark to mark, every waypoint is on
// the chart, on the gnomonic chart every great circle is straight, and the labels cover
// neither the route nor one another. The routes here are on the sphere, their great circles
// and waypoints worked out by the test itself.
#include "charts/passage_chart.h"
#include "charts/picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "calc/route.h"

namespace velunor::charts {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

struct Unit {
  double x, y, z;
};

Unit ToUnit(GeoPoint p) {
  return {std::cos(p.latitude * kDegree) * std::cos(p.longitude * kDegree),
          std::cos(p.latitude * kDegree) * std::sin(p.longitude * kDegree),
          std::sin(p.latitude * kDegree)};
}

GeoPoint ToGeo(Unit v) {
  return {std::atan2(v.z, std::hypot(v.x, v.y)) / kDegree, std::atan2(v.y, v.x) / kDegree};
}

// The point a share `t` of the way along the great circle from a to b.
GeoPoint Along(GeoPoint a, GeoPoint b, double t) {
  const Unit u = ToUnit(a);
  const Unit v = ToUnit(b);
  const double angle = std::acos(std::clamp(u.x * v.x + u.y * v.y + u.z * v.z, -1.0, 1.0));
  const double s = std::sin((1 - t) * angle) / std::sin(angle);
  const double r = std::sin(t * angle) / std::sin(angle);
  return ToGeo({s * u.x + r * v.x, s * u.y + r * v.y, s * u.z + r * v.z});
}

// A route through `positions`, each leg in `parts` equal parts, its great circle in 100.
PassagePicture Route(const std::vector<GeoPoint>& positions, int parts,
                     std::optional<double> limit = std::nullopt) {
  PassagePicture picture;
  picture.title = "test";
  picture.limitLatitude = limit;
  int number = 1;
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    PassageLeg leg;
    for (int k = 0; k <= 100; ++k)
      leg.greatCircle.push_back(Along(positions[i], positions[i + 1], k / 100.0));
    leg.greatCircle.front() = positions[i];
    leg.greatCircle.back() = positions[i + 1];
    for (int k = 0; k <= parts; ++k) {
      const GeoPoint at = k == 0       ? positions[i]
                          : k == parts ? positions[i + 1]
                                       : Along(positions[i], positions[i + 1], double(k) / parts);
      leg.track.push_back(at);
      if (k == 0 && i > 0) continue;
      const bool position = k == 0 || k == parts;
      picture.marks.push_back({at, std::to_string(number++),
                               position ? "P" + std::to_string(i + (k == parts ? 1 : 0)) : ""});
    }
    picture.legs.push_back(leg);
  }
  picture.legend = {{PassageLegendKind::kTrack, "Plavba po loxodromách: 2906.1 NM"},
                    {PassageLegendKind::kGreatCircle, "Ortodroma: 2901.4 NM"},
                    {PassageLegendKind::kRhumbLine, "Loxodroma: 2950.3 NM"}};
  return picture;
}

const GeoPoint kLisbon{38.70, -9.42};
const GeoPoint kMadeira{32.65, -16.91};
const GeoPoint kBridgetown{13.10, -59.62};
const GeoPoint kTokyo{35.7, 139.7};
const GeoPoint kSanFrancisco{37.8, -122.4};

struct Case {
  const char* name;
  std::vector<GeoPoint> positions;
  int parts;
};

const Case kCases[] = {
    {"LisbonToBridgetown", {kLisbon, kBridgetown}, 8},
    {"ByMadeira", {kLisbon, kMadeira, kBridgetown}, 5},
    {"AcrossTheDateLine", {kTokyo, kSanFrancisco}, 12},
    {"AlongTheEquator", {{0, -10}, {0, 30}}, 4},
    {"AlongAMeridian", {{-20, 20}, {50, 20}}, 6},
};

double DistanceFromLine(QPointF p, QPointF a, QPointF b) {
  const QPointF d = b - a;
  return std::fabs(d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())) / std::hypot(d.x(), d.y());
}

// The index of the mark at each leg's start, and of the last mark.
std::vector<std::size_t> LegStarts(const PassagePicture& picture) {
  std::vector<std::size_t> starts;
  std::size_t at = 0;
  for (const PassageLeg& leg : picture.legs) {
    starts.push_back(at);
    at += leg.track.size() - 1;
  }
  starts.push_back(at);
  return starts;
}

class PassageCharts : public testing::TestWithParam<Case> {};

TEST_P(PassageCharts, TracksRunFromMarkToMarkAndEveryWaypointIsOnTheChart) {
  const PassagePicture picture = Route(GetParam().positions, GetParam().parts);
  const QRectF frame(0, 0, 700, 520);
  for (const PassageChartScene& scene : {LayOutPassageMercator(picture, frame, nullptr),
                                         LayOutPassageGnomonic(picture, frame, nullptr)}) {
    ASSERT_EQ(scene.tracks.size(), picture.legs.size()) << scene.title;
    ASSERT_EQ(scene.marks.size(), picture.marks.size()) << scene.title;
    const std::vector<std::size_t> starts = LegStarts(picture);
    for (std::size_t leg = 0; leg < picture.legs.size(); ++leg) {
      EXPECT_EQ(scene.tracks[leg].front(), *scene.marks[starts[leg]]) << scene.title << leg;
      EXPECT_EQ(scene.tracks[leg].back(), *scene.marks[starts[leg + 1]]) << scene.title << leg;
      EXPECT_EQ(scene.greatCircles[leg].front(), scene.tracks[leg].front()) << scene.title;
      EXPECT_EQ(scene.greatCircles[leg].back(), scene.tracks[leg].back()) << scene.title;
    }
    for (std::size_t i = 0; i < scene.marks.size(); ++i) {
      ASSERT_TRUE(scene.marks[i].has_value()) << scene.title << i;
      EXPECT_TRUE(scene.area.contains(*scene.marks[i])) << scene.title << i;
    }
    EXPECT_EQ(scene.labelsLeftOut, 0u) << scene.title;
    EXPECT_TRUE(scene.frame.contains(scene.legendBox)) << scene.title;
  }
}

TEST_P(PassageCharts, OnTheGnomonicChartEveryGreatCircleIsStraight) {
  const PassagePicture picture = Route(GetParam().positions, GetParam().parts);
  const PassageChartScene scene = LayOutPassageGnomonic(picture, QRectF(0, 0, 700, 520), nullptr);
  for (const QPolygonF& line : scene.greatCircles) {
    for (const QPointF& point : line) {
      EXPECT_LT(DistanceFromLine(point, line.front(), line.back()), 1.0);
    }
  }
}

// No label covers a line of the route, a mark or another label.
TEST_P(PassageCharts, LabelsCoverNeitherTheRouteNorEachOther) {
  const PassagePicture picture = Route(GetParam().positions, GetParam().parts);
  for (const PassageChartScene& scene :
       {LayOutPassageMercator(picture, QRectF(0, 0, 700, 520), nullptr),
        LayOutPassageGnomonic(picture, QRectF(700, 0, 700, 520), nullptr)}) {
    for (std::size_t i = 0; i < scene.labels.size(); ++i) {
      const QRectF box = scene.labels[i].box;
      EXPECT_TRUE(scene.area.contains(box)) << scene.title;
      EXPECT_FALSE(box.intersects(scene.legendBox)) << scene.title;
      for (std::size_t k = 0; k < i; ++k) {
        EXPECT_FALSE(box.intersects(scene.labels[k].box))
            << scene.title << ": " << scene.labels[i].text << " over " << scene.labels[k].text;
      }
      for (const auto* lines : {&scene.tracks, &scene.greatCircles, &scene.rhumbLines}) {
        for (const QPolygonF& line : *lines) {
          for (const QPointF& point : line) {
            EXPECT_FALSE(box.contains(point)) << scene.title << ": " << scene.labels[i].text;
          }
        }
      }
      for (const auto& mark : scene.marks) {
        EXPECT_FALSE(box.contains(*mark)) << scene.title << ": " << scene.labels[i].text;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, PassageCharts, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The limiting parallel runs across the Mercator chart at its latitude.
TEST(PassageChart, TheLimitingParallelStandsAtItsLatitude) {
  const PassagePicture picture = Route({kLisbon, kBridgetown}, 4, 30.0);
  const PassageChartScene mercator =
      LayOutPassageMercator(picture, QRectF(0, 0, 700, 520), nullptr);
  ASSERT_EQ(mercator.limit.size(), 1u);
  EXPECT_EQ(mercator.limit[0].front().y(), mercator.limit[0].back().y());
  EXPECT_EQ(mercator.limit[0].front().x(), mercator.area.left());
  const PassageChartScene gnomonic =
      LayOutPassageGnomonic(picture, QRectF(0, 0, 700, 520), nullptr);
  EXPECT_FALSE(gnomonic.limit.empty());
}

// The gnomonic projection takes a point to the plane and back.
TEST(Gnomonic, PointsGoToThePlaneAndBack) {
  const GnomonicProjection projection({30, -35});
  for (const GeoPoint point : {GeoPoint{38.7, -9.42}, GeoPoint{13.1, -59.62}, GeoPoint{30, -35},
                               GeoPoint{-20, -30}, GeoPoint{80, 10}}) {
    const std::optional<QPointF> plane = projection.toPlane(point);
    ASSERT_TRUE(plane.has_value());
    const GeoPoint back = projection.toGeo(*plane);
    EXPECT_NEAR(back.latitude, point.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, point.longitude, 1e-9);
  }
  EXPECT_FALSE(projection.toPlane({-30, 145}).has_value());  // the antipode
  EXPECT_FALSE(projection.toPlane({0, 60}).has_value());     // more than 90 degrees away
}

// Routes as the report solves them, on WGS84 (where the great circle is the geodesic, drawn on
// a chart of the sphere) and on the sphere: the same holds of their charts, each geodesic
// straight on the gnomonic chart within a pixel, the rhumb line straight on the Mercator chart,
// and a composite sailing stays on its side of the limiting parallel.
TEST(PassageChart, RoutesOfTheReportKeepTheirMarksAndLines) {
  struct Planned {
    const char* name;
    std::vector<std::string> coordinates;
    std::string every;
    std::string parts;
    std::string limit;
    RouteEarth earth = RouteEarth::kWgs84;
  };
  const Planned routes[] = {
      {"LisbonBridgetown", {"38 42.0 N", "009 25.2 W", "13 06.0 N", "059 37.2 W"}, "5deg", "", ""},
      {"ByMadeira", {"38.7N", "9.42W", "32.65N", "16.91W", "13.1N", "59.62W"}, "300nm", "", ""},
      {"TokyoSanFrancisco", {"35.7", "139.7", "37.8", "-122.4"}, "", "12", ""},
      {"TokyoSanFranciscoBelow45N", {"35.7", "139.7", "37.8", "-122.4"}, "10deg", "", "45N"},
      {"SydneySantiagoOnTheSphere",
       {"-33.9", "151.2", "-33.4", "-70.7"},
       "",
       "8",
       "",
       RouteEarth::kSphere},
      {"WithoutWaypoints", {"50", "-5", "40.5", "-74"}, "", "", ""},
  };
  for (const Planned& planned : routes) {
    const std::vector<std::string_view> coordinates(planned.coordinates.begin(),
                                                    planned.coordinates.end());
    RouteTexts texts;
    texts.coordinates = coordinates;
    texts.every = planned.every;
    texts.parts = planned.parts;
    texts.limit = planned.limit;
    texts.earth = planned.earth;
    const RouteRun run = RunRoute(texts);
    ASSERT_EQ(run.outcome, ReportOutcome::kLines) << planned.name << ": " << run.message;
    const PictureOutcome outcome = PictureOf(run);
    const auto* passage = std::get_if<PassagePicture>(&std::get<Picture>(outcome));
    ASSERT_NE(passage, nullptr) << planned.name;
    EXPECT_FALSE(passage->legend.empty());
    const QRectF frame(0, 0, 620, 560);
    GnomonicFrame gnomonic;
    for (const PassageChartScene& scene :
         {LayOutPassageMercator(*passage, frame, nullptr),
          LayOutPassageGnomonic(*passage, frame, nullptr, &gnomonic)}) {
      const std::string label = std::string(planned.name) + " " + scene.title;
      const std::vector<std::size_t> starts = LegStarts(*passage);
      ASSERT_EQ(scene.tracks.size(), passage->legs.size()) << label;
      for (std::size_t leg = 0; leg < passage->legs.size(); ++leg) {
        EXPECT_EQ(scene.tracks[leg].front(), *scene.marks[starts[leg]]) << label;
        EXPECT_EQ(scene.tracks[leg].back(), *scene.marks[starts[leg + 1]]) << label;
      }
      for (const auto& mark : scene.marks) {
        ASSERT_TRUE(mark.has_value()) << label;
        EXPECT_TRUE(scene.area.contains(*mark)) << label;
      }
      EXPECT_EQ(scene.labelsLeftOut, 0u) << label;
    }
    const PassageChartScene plane = LayOutPassageGnomonic(*passage, frame, nullptr);
    for (const QPolygonF& line : plane.greatCircles) {
      for (const QPointF& point : line) {
        EXPECT_LT(DistanceFromLine(point, line.front(), line.back()), 1.0) << planned.name;
      }
    }
    // The report's rhumb line (on WGS84 its own) is straight on the Mercator chart within a
    // pixel, from the leg's start to its end.
    const PassageChartScene straight = LayOutPassageMercator(*passage, frame, nullptr);
    for (std::size_t leg = 0; leg < straight.rhumbLines.size(); ++leg) {
      const QPolygonF& line = straight.rhumbLines[leg];
      EXPECT_LT(QLineF(line.front(), straight.tracks[leg].front()).length(), 1e-6) << planned.name;
      EXPECT_LT(QLineF(line.back(), straight.tracks[leg].back()).length(), 1e-6) << planned.name;
      for (const QPointF& point : line) {
        EXPECT_LT(DistanceFromLine(point, line.front(), line.back()), 1.0) << planned.name;
      }
    }
    if (!planned.limit.empty()) {
      const PassageChartScene mercator = LayOutPassageMercator(*passage, frame, nullptr);
      ASSERT_FALSE(mercator.composites.empty()) << planned.name;
      const double limitY = mercator.limit.front().front().y();
      for (const QPolygonF& path : mercator.composites) {
        for (const QPointF& point : path) EXPECT_GE(point.y(), limitY - 0.01) << planned.name;
      }
    }
  }
}

}  // namespace
}  // namespace velunor::charts
