// The route against GeographicLib's own command-line tools (GeodSolve, RhumbSolve from
// Debian's geographiclib-tools), the waypoints and composite sailing against the geometry they
// must have, and the reading of positions and the route's messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/loxodrome.h"
#include "calc/nav_position.h"
#include "calc/number_text.h"
#include "calc/route.h"
#include "calc/route_solver.h"
#include "calc/route_text.h"
#include "fixed_text.h"

namespace velunor {
namespace {

using ::testing::HasSubstr;

struct Leg {
  double lat1, lon1, lat2, lon2;
};

double AngleBetween(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::fmin(d, 360 - d);
}

// The tool's output lines for the legs, one a leg ("-p 9": nanometres and 1e-12 degrees).
std::vector<std::vector<double>> RunTool(const std::string& command, const std::vector<Leg>& legs) {
  const std::filesystem::path input = std::filesystem::temp_directory_path() /
                                      ("velunor-route-legs-" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream out(input);
    out.precision(17);
    for (const Leg& leg : legs) {
      out << leg.lat1 << ' ' << leg.lon1 << ' ' << leg.lat2 << ' ' << leg.lon2 << '\n';
    }
  }
  std::vector<std::vector<double>> rows;
  FILE* pipe = ::popen((command + " -p 9 < " + input.string()).c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  if (pipe == nullptr) return rows;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::istringstream fields(line);
    std::vector<double> row;
    for (double value = 0; fields >> value;) row.push_back(value);
    rows.push_back(row);
  }
  EXPECT_EQ(::pclose(pipe), 0) << command;
  std::filesystem::remove(input);
  return rows;
}

std::string Text(double value) {
  std::ostringstream out;
  out.precision(17);
  out << value;
  return out.str();
}

RouteRun RunLeg(const Leg& leg, RouteEarth earth, std::string_view every = {},
                std::string_view parts = {}) {
  const std::string texts[] = {Text(leg.lat1), Text(leg.lon1), Text(leg.lat2), Text(leg.lon2)};
  const std::vector<std::string_view> coordinates(std::begin(texts), std::end(texts));
  RouteTexts route;
  route.coordinates = coordinates;
  route.earth = earth;
  route.every = every;
  route.parts = parts;
  route.writeLines = false;
  return RunRoute(route);
}

std::vector<Leg> RandomLegs(unsigned seed, int count) {
  // Each quadrant, across the date line, along a meridian and the equator, over a pole, and
  // nearly antipodal.
  std::vector<Leg> legs = {
      {38.7, -9.42, 13.1, -59.62}, {50, 14, 40, -74},     {35, 170, 20, -170},  {20, -170, 35, 170},
      {-33, 151, -34, 18},         {10, 20, 50, 20},      {0, 10, 0, 60},       {80, 0, 80, 180},
      {30, 0, -29.5, 179.5},       {0.1, 0, -0.1, 179.9}, {-10, -60, 10, 120.5}};
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> latitude(-89.9, 89.9);
  std::uniform_real_distribution<double> longitude(-180, 180);
  for (int i = 0; i < count; ++i) {
    legs.push_back({latitude(engine), longitude(engine), latitude(engine), longitude(engine)});
  }
  return legs;
}

struct ToolCase {
  RouteEarth earth;
  const char* ellipsoid;  // the tools' -e option
};

class AgainstTheTools : public ::testing::TestWithParam<ToolCase> {};

TEST_P(AgainstTheTools, DistancesToAMillimetreAndCoursesTo1e7Degrees) {
  const std::vector<Leg> legs = RandomLegs(20270101, 3000);
  const std::string ellipsoid = GetParam().ellipsoid;
  const auto geodesic = RunTool("GeodSolve -i" + ellipsoid, legs);
  const auto rhumb = RunTool("RhumbSolve -i" + ellipsoid, legs);
  ASSERT_EQ(geodesic.size(), legs.size());
  ASSERT_EQ(rhumb.size(), legs.size());
  double distance = 0;
  double course = 0;
  for (std::size_t i = 0; i < legs.size(); ++i) {
    const RouteRun run = RunLeg(legs[i], GetParam().earth);
    ASSERT_EQ(run.outcome, ReportOutcome::kLines) << run.message;
    const RouteLeg& leg = run.solution->legs.front();
    ASSERT_EQ(geodesic[i].size(), 3u);
    ASSERT_EQ(rhumb[i].size(), 3u);
    // GeodSolve: azi1 azi2 s12; RhumbSolve: azi12 s12 S12.
    distance = std::max({distance, std::fabs(leg.greatCircleMetres - geodesic[i][2]),
                         std::fabs(leg.rhumb.metres - rhumb[i][1])});
    course = std::max({course, AngleBetween(leg.initialCourse, geodesic[i][0]),
                       AngleBetween(leg.finalCourse, geodesic[i][1]),
                       AngleBetween(leg.rhumb.course, rhumb[i][0])});
    ASSERT_LE(distance, 1e-3) << i;
    ASSERT_LE(course, 1e-7) << i;
    EXPECT_GE(leg.initialCourse, 0);
    EXPECT_LT(leg.initialCourse, 360);
    EXPECT_NEAR(leg.savingMetres, leg.rhumb.metres - leg.greatCircleMetres, 1e-6);
  }
  std::printf("largest differences: %.3g m, %.3g degrees\n", distance, course);
}

INSTANTIATE_TEST_SUITE_P(Route, AgainstTheTools,
                         ::testing::Values(ToolCase{RouteEarth::kWgs84, ""},
                                           ToolCase{RouteEarth::kSphere, " -e 6371116 0"}));

// The geodesic the waypoints must lie on: GeographicLib's inverse from the leg's start.
const GeographicLib::Geodesic& GeodesicOf(RouteEarth earth) {
  static const GeographicLib::Geodesic sphere(kRouteSphereRadiusMetres, 0);
  return earth == RouteEarth::kWgs84 ? GeographicLib::Geodesic::WGS84() : sphere;
}

TEST(RouteWaypoints, LieOnTheGreatCircleWithTheirRunAndOnTheirMeridians) {
  struct Spacing {
    std::string_view every;
    std::string_view parts;
  };
  const Spacing spacings[] = {{"5deg", {}}, {"300nm", {}}, {{}, "7"}, {"1deg", {}}};
  for (const RouteEarth earth : {RouteEarth::kWgs84, RouteEarth::kSphere}) {
    const GeographicLib::Geodesic& geodesic = GeodesicOf(earth);
    for (const Leg& leg : RandomLegs(7, 40)) {
      for (const Spacing& spacing : spacings) {
        const RouteRun run = RunLeg(leg, earth, spacing.every, spacing.parts);
        if (run.outcome != ReportOutcome::kLines) {
          EXPECT_THAT(run.message, HasSubstr("ani jeden bod"));
          continue;
        }
        const RouteLeg& solved = run.solution->legs.front();
        ASSERT_GE(solved.waypoints.size(), 2u);
        double rhumbTotal = 0;
        for (std::size_t k = 0; k < solved.waypoints.size(); ++k) {
          const RouteWaypoint& waypoint = solved.waypoints[k];
          if (k > 0) {
            double distance = 0;
            double azimuth1 = 0;
            double azimuth2 = 0;
            geodesic.Inverse(leg.lat1, leg.lon1, waypoint.point.latitude, waypoint.point.longitude,
                             distance, azimuth1, azimuth2);
            EXPECT_NEAR(distance, waypoint.legRunMetres, 1e-3);
            EXPECT_LE(AngleBetween(azimuth1, solved.initialCourse), 1e-7) << k;
            EXPECT_GT(waypoint.legRunMetres, solved.waypoints[k - 1].legRunMetres);
          }
          if (spacing.every == "5deg" && k > 0 && k + 1 < solved.waypoints.size()) {
            EXPECT_EQ(std::fmod(waypoint.point.longitude, 5.0), 0.0) << waypoint.point.longitude;
          }
          if (waypoint.toNext) rhumbTotal += waypoint.toNext->metres;
        }
        EXPECT_FALSE(solved.waypoints.back().toNext);
        EXPECT_DOUBLE_EQ(solved.waypointRhumbMetres, rhumbTotal);
        // Rhumb lines between close points are longer than the great circle, barely.
        EXPECT_GE(solved.waypointRhumbMetres, solved.greatCircleMetres - 1e-3);
        EXPECT_EQ(solved.waypoints.back().legRunMetres, solved.greatCircleMetres);
      }
    }
  }
}

TEST(RouteWaypoints, ByDistanceAreThatFarApartAndPartsEqual) {
  const RouteRun byDistance = RunLeg({38.7, -9.42, 13.1, -59.62}, RouteEarth::kWgs84, "300nm");
  ASSERT_EQ(byDistance.outcome, ReportOutcome::kLines);
  const auto& waypoints = byDistance.solution->legs.front().waypoints;
  ASSERT_EQ(waypoints.size(), 12u);  // 3068 nm: 0, 300, ..., 3000, the end
  for (std::size_t k = 0; k + 1 < waypoints.size(); ++k) {
    EXPECT_NEAR(waypoints[k].legRunMetres, k * 300 * kMetresPerNauticalMile, 1e-6);
  }
  const RouteRun parts = RunLeg({38.7, -9.42, 13.1, -59.62}, RouteEarth::kWgs84, {}, "4");
  ASSERT_EQ(parts.outcome, ReportOutcome::kLines);
  const RouteLeg& leg = parts.solution->legs.front();
  ASSERT_EQ(leg.waypoints.size(), 5u);
  EXPECT_NEAR(leg.waypoints[2].legRunMetres, leg.greatCircleMetres / 2, 1e-6);
}

// The longest of the three parts' paths: from `from` over (limit, lon1) and (limit, lon2) to
// `to`, or infinity where a great circle of it passes beyond the limit.
double CompositeThrough(const GeographicLib::Geodesic& geodesic, Leg leg, double limit, double lon1,
                        double lon2) {
  double total = 0;
  const double points[4][2] = {
      {leg.lat1, leg.lon1}, {limit, lon1}, {limit, lon2}, {leg.lat2, leg.lon2}};
  for (int part : {0, 2}) {
    double distance = 0;
    geodesic.Inverse(points[part][0], points[part][1], points[part + 1][0], points[part + 1][1],
                     distance);
    // A great circle that passes its vertex between its ends passes beyond the limit there.
    const GeographicLib::GeodesicLine line = geodesic.InverseLine(
        points[part][0], points[part][1], points[part + 1][0], points[part + 1][1]);
    const double vertexArc = 90 - line.EquatorialArc();
    if (vertexArc > 1e-9 && vertexArc < line.Arc() - 1e-9) {
      double latitude = 0;
      double longitude = 0;
      line.ArcPosition(vertexArc, latitude, longitude);
      if (latitude > limit) return INFINITY;
    }
    total += distance;
  }
  double parallel = 0;
  double azimuth = 0;
  GeographicLib::Rhumb(geodesic.EquatorialRadius(), geodesic.Flattening())
      .Inverse(limit, lon1, limit, lon2, parallel, azimuth);
  return total + parallel;
}

TEST(RouteComposite, StaysBelowTheLimitTouchesItAndIsTheShortestSuchRoute) {
  // East, west, in the south, and a leg over the pole.
  const Leg legs[] = {
      {35, 140, 37, -122}, {49, -5, 41, -70}, {-35, 140, -37, -72}, {60, 0, 60, 180}};
  const double limits[] = {45, 50, -50, 70};
  for (std::size_t i = 0; i < std::size(legs); ++i) {
    const Leg leg = legs[i];
    const std::string texts[] = {Text(leg.lat1), Text(leg.lon1), Text(leg.lat2), Text(leg.lon2)};
    const std::vector<std::string_view> coordinates(std::begin(texts), std::end(texts));
    const std::string limit = Text(limits[i]);
    RouteTexts route;
    route.coordinates = coordinates;
    route.limit = limit;
    const RouteRun run = RunRoute(route);
    ASSERT_EQ(run.outcome, ReportOutcome::kLines) << run.message;
    const RouteLeg& solved = run.solution->legs.front();
    ASSERT_TRUE(solved.composite) << i;
    const std::vector<CompositePart>& parts = solved.composite->parts;
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1].kind, CompositePartKind::kParallel);
    EXPECT_EQ(parts[1].from.latitude, limits[i]);
    EXPECT_EQ(parts[1].to.latitude, limits[i]);
    // Each great circle arrives at (or leaves) the limit along it, due east or west.
    EXPECT_TRUE(parts[1].initialCourse == 90 || parts[1].initialCourse == 270);
    EXPECT_LE(AngleBetween(parts[0].finalCourse, parts[1].initialCourse), 1e-7);
    EXPECT_LE(AngleBetween(parts[2].initialCourse, parts[1].initialCourse), 1e-7);
    EXPECT_GT(solved.composite->metres, solved.greatCircleMetres);

    // Brute force, mirrored to the north: no path of the same shape is shorter.
    const double sign = limits[i] < 0 ? -1 : 1;
    const Leg north{sign * leg.lat1, leg.lon1, sign * leg.lat2, leg.lon2};
    const GeographicLib::Geodesic& geodesic = GeographicLib::Geodesic::WGS84();
    const double lon1 = parts[1].from.longitude;
    const double lon2 = parts[1].to.longitude;
    const double found = CompositeThrough(geodesic, north, std::fabs(limits[i]), lon1, lon2);
    EXPECT_NEAR(found, solved.composite->metres, 1e-3);
    double best = INFINITY;
    for (double d1 = -3; d1 <= 3; d1 += 0.25) {
      for (double d2 = -3; d2 <= 3; d2 += 0.25) {
        best = std::min(
            best, CompositeThrough(geodesic, north, std::fabs(limits[i]), lon1 + d1, lon2 + d2));
      }
    }
    EXPECT_GE(best, solved.composite->metres - 1e-3) << i;
  }
}

TEST(RouteSphere, AgreesWithTheLoxodromeReport) {
  // The loxodrome report's orthodrome to its last printed digit (four decimals of a km) on
  // legs long enough for its arc cosine, and its loxodrome within its logarithm factor.
  double orthodrome = 0;
  double loxodrome = 0;
  int differentDigits = 0;
  for (const Leg& leg : RandomLegs(11, 2000)) {
    const std::string texts[] = {
        RealToText(Real6::Store(leg.lat1), 0, 4), RealToText(Real6::Store(leg.lon1), 0, 4),
        RealToText(Real6::Store(leg.lat2), 0, 4), RealToText(Real6::Store(leg.lon2), 0, 4)};
    const std::vector<std::string_view> coordinates(std::begin(texts), std::end(texts));
    RouteTexts route;
    route.coordinates = coordinates;
    route.earth = RouteEarth::kSphere;
    const RouteRun run = RunRoute(route);
    const LoxodromeRun report =
        RunLoxodrome({AngleNotation::kDecimal, {texts[0], texts[1], texts[2], texts[3]}, false});
    if (run.outcome != ReportOutcome::kLines) continue;  // an antipodal leg
    ASSERT_EQ(report.outcome, ReportOutcome::kLines);
    const RouteLeg& solved = run.solution->legs.front();
    const double reportOrthodrome = static_cast<double>(report.solution->orthodrome.Value());
    const double reportLoxodrome = static_cast<double>(report.solution->loxodrome.Value());
    if (solved.greatCircleMetres > 100e3) {
      orthodrome =
          std::max(orthodrome, std::fabs(solved.greatCircleMetres / 1000 - reportOrthodrome));
      char printed[32];
      std::snprintf(printed, sizeof printed, "%.4f", solved.greatCircleMetres / 1000);
      if (printed != RealToText(report.solution->orthodrome, 0, 4)) ++differentDigits;
    }
    loxodrome = std::max(loxodrome, std::fabs(solved.rhumb.metres / 1000 - reportLoxodrome) /
                                        std::max(1.0, reportLoxodrome));
  }
  std::printf(
      "sphere: orthodrome within %.3g km, loxodrome within %.3g of its length, "
      "%d orthodromes with another last digit\n",
      orthodrome, loxodrome, differentDigits);
  EXPECT_LE(orthodrome, 1e-4);
  EXPECT_LE(loxodrome, 1e-7);
}

TEST(NavigatorAngles, ReadEveryFormAndWriteTheNavigatorsOwn) {
  struct Case {
    std::string_view text;
    NavigatorAxis axis;
    double degrees;
  };
  const Case cases[] = {
      {"38.70", NavigatorAxis::kLatitude, 38.7},
      {"-9.42", NavigatorAxis::kLongitude, -9.42},
      {"38.70N", NavigatorAxis::kLatitude, 38.7},
      {"9.42W", NavigatorAxis::kLongitude, -9.42},
      {"N 38 42.0", NavigatorAxis::kLatitude, 38.7},
      {"W 009 25.2", NavigatorAxis::kLongitude, -9.42},
      {"38°42.000'N", NavigatorAxis::kLatitude, 38.7},
      {"38°42'00\"N", NavigatorAxis::kLatitude, 38.7},
      {"38 42 00 S", NavigatorAxis::kLatitude, -38.7},
      {"38*42.0'", NavigatorAxis::kLatitude, 38.7},
      {"38° 42.000' N", NavigatorAxis::kLatitude, 38.7},
      {"s 33 52", NavigatorAxis::kLatitude, -33 - 52 / 60.0},
      {"180", NavigatorAxis::kLongitude, 180},
      {"-90", NavigatorAxis::kLatitude, -90},
  };
  for (const Case& c : cases) {
    const NavigatorAngleReading reading = ReadNavigatorAngle(c.text, c.axis);
    ASSERT_TRUE(reading.degrees) << c.text << reading.message;
    EXPECT_NEAR(*reading.degrees, c.degrees, 1e-12) << c.text;
  }
  EXPECT_EQ(NavigatorPositionText({38.7, -9.42}), "38°42.000' N 009°25.200' W");
  EXPECT_EQ(NavigatorPositionText({-0.0, 179.99999999}), "00°00.000' N 180°00.000' E");
  EXPECT_EQ(NavigatorAngleText(-33.9999999, NavigatorAxis::kLatitude), "34°00.000' S");
  EXPECT_EQ(DecimalPositionText({38.7, -9.42}), "38.700000 -9.420000");
  EXPECT_EQ(DecimalPositionText({-1e-9, 0}), "0.000000 0.000000");
}

TEST(NavigatorAngles, RefuseWhatIsNoAngleOfItsAxisWithAMessageNamingTheText) {
  struct Case {
    std::string_view text;
    NavigatorAxis axis;
    std::string_view message;
  };
  const Case cases[] = {
      {"", NavigatorAxis::kLatitude, "Chybně zadaná zeměpisná šířka"},
      {"abc", NavigatorAxis::kLatitude, "Chybně zadaná zeměpisná šířka: \"abc\""},
      {"nan", NavigatorAxis::kLatitude, "Chybně zadaná"},
      {"inf", NavigatorAxis::kLongitude, "Chybně zadaná zeměpisná délka"},
      {"1e3", NavigatorAxis::kLongitude, "Chybně zadaná"},
      {"38.70E", NavigatorAxis::kLatitude, "patří ke druhé souřadnici: \"38.70E\""},
      {"N 9", NavigatorAxis::kLongitude, "patří ke druhé souřadnici"},
      {"-38N", NavigatorAxis::kLatitude, "Znaménko i písmeno"},
      {"38°60'", NavigatorAxis::kLatitude, "menší než 60: \"38°60'\""},
      {"38 42 60", NavigatorAxis::kLatitude, "menší než 60"},
      {"90.0001", NavigatorAxis::kLatitude, "mimo rozsah -90° až 90°: \"90.0001\""},
      {"180.5W", NavigatorAxis::kLongitude, "mimo rozsah -180° až 180°"},
      {"99999999999999999999999", NavigatorAxis::kLongitude, "mimo rozsah"},
      {"N38N", NavigatorAxis::kLatitude, "Chybně zadaná"},
      {"38 42 10 5", NavigatorAxis::kLatitude, "Chybně zadaná"},
      {"38.5 42", NavigatorAxis::kLatitude, "Chybně zadaná"},
  };
  for (const Case& c : cases) {
    const NavigatorAngleReading reading = ReadNavigatorAngle(c.text, c.axis);
    EXPECT_FALSE(reading.degrees) << c.text;
    EXPECT_THAT(reading.message, HasSubstr(c.message)) << c.text;
  }
}

RouteRun RunTexts(std::vector<std::string_view> coordinates, RouteTexts route = {}) {
  route.coordinates = coordinates;
  return RunRoute(route);
}

// The option a run names; none where a message is about the texts together or the route.
constexpr std::optional<RouteTextRef> kNoText;
constexpr RouteTextRef Option(RouteTextKind kind) { return {kind, 0}; }

TEST(RouteMessages, BadRoutesEndInAMessageAndNothingElse) {
  struct Case {
    std::vector<std::string_view> coordinates;
    std::vector<std::pair<std::string_view, std::string_view>> options;
    std::string_view message;
    std::optional<RouteTextRef> refused;  // the text the run names
  };
  using enum RouteTextKind;
  const Case cases[] = {
      {{"38.7", "-9.42"}, {}, "aspoň dva body", kNoText},
      {{"38.7", "-9.42", "13.1"}, {}, "po dvou", kNoText},
      {{"10", "20", "10", "20"}, {}, "nulovou délku", kNoText},
      {{"90", "20", "90", "-20"}, {}, "nulovou délku", kNoText},
      {{"0", "0", "0", "180"}, {}, "protilehlé body", kNoText},
      {{"30", "10", "-30", "-170"},
       {},
       "protilehlé body: ortodroma mezi nimi není jediná, každá měří "
       "20003.",
       kNoText},
      {{"90", "0", "-90", "0"}, {}, "protilehlé", kNoText},
      {{"0", "0", "0", "10"}, {{"every", "0nm"}}, "větší než 0", Option(kEvery)},
      {{"0", "0", "0", "10"}, {{"every", "5"}}, "Chybně zadaný rozestup", Option(kEvery)},
      {{"0", "0", "0", "10"}, {{"every", "181deg"}}, "nejvýše 180°", Option(kEvery)},
      {{"0", "0", "0", "10"}, {{"every", "2000nm"}}, "ani jeden bod", kNoText},
      {{"0", "0", "0", "1"}, {{"every", "5deg"}}, "ani jeden bod", kNoText},
      {{"0", "0", "0", "10"}, {{"every", "5deg"}, {"parts", "3"}}, "ne obojí", kNoText},
      {{"0", "0", "0", "10"}, {{"parts", "0"}}, "celé číslo od 1", Option(kParts)},
      {{"0", "0", "0", "10"}, {{"parts", "-3"}}, "celé číslo od 1", Option(kParts)},
      {{"0", "0", "0", "10"}, {{"parts", "2000000"}}, "celé číslo od 1", Option(kParts)},
      {{"0", "0", "0", "10"}, {{"every", "0.00001nm"}}, "více než 1000000", kNoText},
      {{"0", "0", "0", "10"}, {{"limit", "0"}}, "mezi rovníkem a pólem", Option(kLimit)},
      {{"0", "0", "0", "10"}, {{"limit", "90N"}}, "mezi rovníkem a pólem", Option(kLimit)},
      {{"0", "0", "0", "10"}, {{"limit", "45E"}}, "druhé souřadnici", Option(kLimit)},
      {{"50", "0", "40", "-60"},
       {{"limit", "45N"}},
       "nelze dodržet, konec úseku leží za ní",
       kNoText},
      {{"0", "0", "0", "10"}, {{"speed", "0"}}, "větší než 0 uzlů", Option(kSpeed)},
      {{"0", "0", "0", "10"}, {{"speed", "-4"}}, "větší než 0 uzlů", Option(kSpeed)},
      {{"0", "0", "0", "10"}, {{"speed", "fast"}}, "Chybně zadaná rychlost", Option(kSpeed)},
      {{"0", "0", "0", "10"}, {{"speed", "inf"}}, "Chybně zadaná rychlost", Option(kSpeed)},
      {{"0", "0", "0", "10"},
       {{"depart", "2027-01-15 08:00"}},
       "potřebuje rychlost",
       Option(kDepart)},
      {{"0", "0", "0", "10"},
       {{"speed", "10"}, {"depart", "2027-02-30 08:00"}},
       "Chybně zadaný odjezd",
       Option(kDepart)},
      {{"0", "0", "0", "10"},
       {{"speed", "10"}, {"depart", "2027-01-15 24:00"}},
       "Chybně zadaný odjezd",
       Option(kDepart)},
      {{"0", "0", "0", "10"},
       {{"speed", "10"}, {"depart", "1799-12-31 08:00"}},
       "mimo roky 1800 až 2200",
       Option(kDepart)},
      {{"0", "0", "0", "10"},
       {{"speed", "10"}, {"depart", "2027-01-15 08:00"}, {"zone", "Mars/Olympus"}},
       "Neznámé časové pásmo: \"Mars/Olympus\"",
       Option(kZone)},
      {{"0", "0", "0", "10"},
       {{"speed", "10"}, {"depart", "2027-03-28 01:30"}, {"zone", "Europe/Lisbon"}},
       "hodiny jej přeskočily",
       Option(kDepart)},
  };
  for (const Case& c : cases) {
    RouteTexts route;
    for (const auto& [name, value] : c.options) {
      std::string_view& text = name == "every"    ? route.every
                               : name == "parts"  ? route.parts
                               : name == "limit"  ? route.limit
                               : name == "speed"  ? route.speed
                               : name == "depart" ? route.depart
                                                  : route.zone;
      text = value;
    }
    const RouteRun run = RunTexts(c.coordinates, route);
    EXPECT_EQ(run.outcome, ReportOutcome::kMessage) << c.message;
    EXPECT_THAT(run.message, HasSubstr(c.message));
    EXPECT_TRUE(run.lines.empty());
    EXPECT_FALSE(run.solution);
    EXPECT_EQ(run.refused, c.refused) << c.message;
  }
}

// A position's text the run cannot take is named by its position and axis, the first of them
// in the order latitude, longitude, position by position; the message is the reader's own.
TEST(RouteMessages, ARunNamesThePositionTextItCouldNotTake) {
  struct Case {
    std::vector<std::string_view> coordinates;
    RouteTextRef refused;
    std::string_view badText;  // the text the message quotes
  };
  using enum RouteTextKind;
  const Case cases[] = {
      {{"38 42.0 x", "9.42W", "13.1N", "59.62W"}, {kLatitude, 0}, "38 42.0 x"},
      {{"38.7N", "9.42W", "91", "59.62W"}, {kLatitude, 1}, "91"},
      {{"38.7N", "9.42W", "13.1N", "59.62W", "17.12N", "181.5W"}, {kLongitude, 2}, "181.5W"},
      // A hemisphere letter of the other axis, in a latitude and in a later longitude.
      {{"38.7N", "9.42W", "13 06.0 E", "59.62W"}, {kLatitude, 1}, "13 06.0 E"},
      {{"38.7N", "9.42W", "13.1N", "59.62N"}, {kLongitude, 1}, "59.62N"},
      // An empty longitude (a row with only a latitude) before a bad latitude further on.
      {{"38.7N", "", "x", "59.62W"}, {kLongitude, 0}, ""},
  };
  for (const Case& c : cases) {
    const RouteRun run = RunTexts(c.coordinates);
    ASSERT_EQ(run.outcome, ReportOutcome::kMessage) << c.badText;
    const NavigatorAxis axis =
        c.refused.kind == kLatitude ? NavigatorAxis::kLatitude : NavigatorAxis::kLongitude;
    EXPECT_EQ(run.message, ReadNavigatorAngle(c.badText, axis).message);
    EXPECT_EQ(run.refused, c.refused) << c.badText;
  }
  // A run that writes its lines names nothing.
  EXPECT_EQ(RunTexts({"38.7N", "9.42W", "13.1N", "59.62W"}).refused, kNoText);
}

TEST(RouteComposite, WaypointsFollowItsPartsWithinTheLimit) {
  // Yokohama to San Francisco below 45 N at 12 knots: every spacing.
  for (const std::string_view every : {"5deg", "300nm", ""}) {
    RouteTexts route;
    route.limit = "45N";
    route.every = every;
    route.parts = every.empty() ? "10" : "";
    route.speed = "12";
    route.depart = "2027-01-15 08:00";
    route.zone = "UTC";
    const RouteRun run = RunTexts({"35N", "140E", "37N", "122W"}, route);
    ASSERT_EQ(run.outcome, ReportOutcome::kLines) << run.message;
    const RouteLeg& leg = run.solution->legs[0];
    ASSERT_TRUE(leg.composite);
    const auto& waypoints = leg.waypoints;
    ASSERT_GE(waypoints.size(), 5u) << every;
    EXPECT_EQ(waypoints.back().legRunMetres, leg.composite->metres);
    bool meetsLimit = false;
    bool leavesLimit = false;
    for (std::size_t k = 0; k < waypoints.size(); ++k) {
      EXPECT_LE(waypoints[k].point.latitude, 45.0) << every << " " << k;
      if (k > 0) {
        EXPECT_GT(waypoints[k].legRunMetres, waypoints[k - 1].legRunMetres) << k;
      }
      meetsLimit =
          meetsLimit || (waypoints[k].point.latitude == 45 &&
                         waypoints[k].point.longitude == leg.composite->parts[1].from.longitude);
      leavesLimit =
          leavesLimit || (waypoints[k].point.latitude == 45 &&
                          waypoints[k].point.longitude == leg.composite->parts[1].to.longitude);
    }
    EXPECT_TRUE(meetsLimit && leavesLimit) << every;
    // The ETA of the end is the leg's arrival: the runs are what is sailed.
    EXPECT_EQ(waypoints.back().eta->utc, leg.arrival->utc);
    EXPECT_GE(leg.waypointRhumbMetres, leg.composite->metres - 1e-3);
  }
}

TEST(RouteEdges, MeridianEquatorDateLineAndNearAntipodes) {
  // Along a meridian: courses 0, the vertex the pole, off the leg.
  RouteRun run = RunTexts({"10N", "20E", "50N", "20E"});
  ASSERT_EQ(run.outcome, ReportOutcome::kLines);
  EXPECT_EQ(run.solution->legs[0].initialCourse, 0);
  EXPECT_EQ(run.solution->legs[0].rhumb.course, 0);
  ASSERT_TRUE(run.solution->legs[0].vertex);
  EXPECT_EQ(run.solution->legs[0].vertex->point.latitude, 90);
  EXPECT_FALSE(run.solution->legs[0].vertex->onLeg);
  // Along the equator: due west, no vertex, no saving.
  run = RunTexts({"0", "60", "0", "10"});
  ASSERT_EQ(run.outcome, ReportOutcome::kLines);
  EXPECT_EQ(run.solution->legs[0].initialCourse, 270);
  EXPECT_FALSE(run.solution->legs[0].vertex);
  EXPECT_NEAR(run.solution->legs[0].savingMetres, 0, 1e-6);
  // Across the date line the short way, with its meridian waypoints on 180 and beyond.
  RouteTexts every;
  every.every = "5deg";
  run = RunTexts({"35N", "170E", "20N", "170W"}, every);
  ASSERT_EQ(run.outcome, ReportOutcome::kLines);
  const auto& waypoints = run.solution->legs[0].waypoints;
  ASSERT_EQ(waypoints.size(), 5u);
  EXPECT_EQ(waypoints[1].point.longitude, 175);
  EXPECT_EQ(std::fabs(waypoints[2].point.longitude), 180);
  EXPECT_EQ(waypoints[3].point.longitude, -175);
  EXPECT_LT(run.solution->legs[0].greatCircleMetres, 3000e3);
  // Nearly antipodal: solved, over 19,900 km.
  run = RunTexts({"30", "0", "-29.9", "179.9"});
  ASSERT_EQ(run.outcome, ReportOutcome::kLines);
  EXPECT_GT(run.solution->legs[0].greatCircleMetres, 19900e3);
}

TEST(RouteTimes, LegsAtTheSpeedAndEtaAcrossADaylightSavingChange) {
  // 10 knots for 360 nm along the equator is 36 hours. Leaving Lisbon at 20:00 on 27 March
  // 2027 (UTC+0) the ship arrives after the clock went forward on the 28th: 09:00 +01:00.
  const double arc = 360 * kMetresPerNauticalMile;
  double latitude = 0;
  double longitude = 0;
  GeographicLib::Geodesic::WGS84().Direct(0, 0, 90, arc, latitude, longitude);
  const std::string end = Text(longitude);
  RouteTexts route;
  route.speed = "10";
  route.depart = "2027-03-27 20:00";
  route.zone = "Europe/Lisbon";
  route.parts = "2";
  const RouteRun run = RunTexts({"0", "0", "0", end}, route);
  ASSERT_EQ(run.outcome, ReportOutcome::kLines) << run.message;
  const RouteLeg& leg = run.solution->legs[0];
  EXPECT_EQ(*leg.time, std::chrono::hours(36));
  EXPECT_EQ(RouteTimeText(*leg.departure), "2027-03-27 20:00 +00:00 (20:00 UTC)");
  EXPECT_EQ(RouteTimeText(*leg.arrival), "2027-03-29 09:00 +01:00 (08:00 UTC)");
  EXPECT_EQ(RouteTimeText(*leg.waypoints[1].eta), "2027-03-28 15:00 +01:00 (14:00 UTC)");
  EXPECT_EQ(PassageTimeText(*leg.time), "1 d 12 h 00 min");
  EXPECT_THAT(run.lines, ::testing::Contains(" Příjezd: 2027-03-29 09:00 +01:00 (08:00 UTC)"));
}

}  // namespace
}  // namespace velunor

namespace velunor {
namespace {

TEST(RouteDrawing, PathsFollowTheGreatCircleAndTheRhumbLine) {
  const RouteRun run = RunLeg({38.7, -9.42, 13.1, -59.62}, RouteEarth::kWgs84);
  ASSERT_EQ(run.outcome, ReportOutcome::kLines);
  const RouteLeg& leg = run.solution->legs.front();
  const LegPaths paths = LegDrawingPaths(RouteEarth::kWgs84, leg, 16);
  ASSERT_EQ(paths.greatCircle.size(), 17u);
  ASSERT_EQ(paths.rhumb.size(), 17u);
  const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
  for (std::size_t k = 1; k < 17; ++k) {
    double distance = 0;
    double azimuth1 = 0;
    double azimuth2 = 0;
    GeographicLib::Geodesic::WGS84().Inverse(
        leg.from.latitude, leg.from.longitude, paths.greatCircle[k].latitude,
        paths.greatCircle[k].longitude, distance, azimuth1, azimuth2);
    EXPECT_LE(AngleBetween(azimuth1, leg.initialCourse), 1e-7);
    EXPECT_NEAR(distance, leg.greatCircleMetres * k / 16, 1e-3);
    rhumb.Inverse(leg.from.latitude, leg.from.longitude, paths.rhumb[k].latitude,
                  paths.rhumb[k].longitude, distance, azimuth1);
    EXPECT_LE(AngleBetween(azimuth1, leg.rhumb.course), 1e-7);
    EXPECT_NEAR(distance, leg.rhumb.metres * k / 16, 1e-3);
  }
  EXPECT_EQ(paths.greatCircle.back().longitude, -59.62);
}

}  // namespace
}  // namespace velunor

namespace velunor {
namespace {

// `text` reads on either axis as the general path reads it: the same degrees (never a negative
// zero) or none, and the same message.
void ReadsAsTheGeneralPath(const std::string& text) {
  for (const NavigatorAxis axis : {NavigatorAxis::kLatitude, NavigatorAxis::kLongitude}) {
    const NavigatorAngleReading fast = ReadNavigatorAngle(text, axis);
    const NavigatorAngleReading general = ReadNavigatorAngleByParts(text, axis);
    ASSERT_EQ(fast.degrees.has_value(), general.degrees.has_value()) << text;
    if (fast.degrees) {
      ASSERT_EQ(*fast.degrees, *general.degrees) << text;
      ASSERT_FALSE(*fast.degrees == 0 && std::signbit(*fast.degrees)) << text;
    }
    ASSERT_EQ(fast.message, general.message) << text;
  }
}

// The route's fast decimal paths against the general ones they short-cut.
TEST(RouteFastPaths, FixedDecimalsAndPlainDecimalAnglesAsTheGeneralWays) {
  std::mt19937_64 engine(20270102);
  std::uniform_real_distribution<double> magnitude(-8, 8);
  std::uniform_int_distribution<int> decimals(0, 6);
  std::vector<double> values = {0.0,       -0.0,
                                0.5,       1.5,
                                2.5,       -0.0005,
                                0.0005,    0.00049999999999999,
                                359.99995, 359.99994999999,
                                1e15,      1e16,
                                -1e-300,   123.4565};
  for (int i = 0; i < 200000; ++i) {
    const double value = std::pow(10.0, magnitude(engine)) * (engine() % 2 ? 1 : -1);
    values.push_back(value);
    // Values that are halves once scaled, and their neighbours.
    const int d = decimals(engine);
    const double half =
        (std::floor(std::fabs(value) * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d);
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1e300));
  }
  for (const double value : values) {
    for (int d = 0; d <= 6; ++d) {
      std::string fast;
      std::string general;
      AppendFixed(fast, value, d);
      AppendFixedByCharconv(general, value, d);
      ASSERT_EQ(fast, general) << value << " " << d;
    }
  }
  // Plain decimals and texts near them read as the general path reads them.
  const std::string_view pieces[] = {"",   "-",   "0",  "9", ".",  "5",
                                     "45", "180", "90", "1", "00", " ",
                                     "N",  "e",   "+",  "°", "'",  "12345678901234567890"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    for (int k = engine() % 5; k >= 0; --k) text += pieces[pick(engine)];
    ASSERT_NO_FATAL_FAILURE(ReadsAsTheGeneralPath(text));
  }
  // Decimals of every length up to where the fast reading gives way to from_chars and beyond,
  // the point anywhere: each reads as the general path reads it.
  std::uniform_int_distribution<int> length(1, 18);
  for (int i = 0; i < 200000; ++i) {
    std::string text = engine() % 2 ? "-" : "";
    const int count = length(engine);
    const int point = static_cast<int>(engine() % static_cast<std::uint64_t>(count + 1));
    for (int k = 0; k < count; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + engine() % 10);
    }
    ASSERT_NO_FATAL_FAILURE(ReadsAsTheGeneralPath(text));
  }
}

}  // namespace
}  // namespace velunor
