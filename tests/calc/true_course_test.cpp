// The loxodrome's true course against GeographicLib's rhumb-line azimuth on a sphere of the
// report's radius.
#include <gtest/gtest.h>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <random>

#include "calc/solvers.h"

namespace velunor {
namespace {

CourseQuadrant QuadrantOf(double degrees) {
  if (degrees < 90) return CourseQuadrant::kNorthEast;
  if (degrees < 180) return CourseQuadrant::kSouthEast;
  if (degrees < 270) return CourseQuadrant::kSouthWest;
  return CourseQuadrant::kNorthWest;
}

struct Leg {
  double lat1, lon1, lat2, lon2;
};

// GeographicLib's azimuth from north, 0 up to 360, and the difference of two such angles.
double Azimuth(const GeographicLib::Rhumb& rhumb, const Leg& leg) {
  double distance = 0;
  double azimuth = 0;
  rhumb.Inverse(leg.lat1, leg.lon1, leg.lat2, leg.lon2, distance, azimuth);
  return azimuth < 0 ? azimuth + 360 : azimuth;
}

double AngleBetween(double a, double b) {
  const double d = std::fabs(a - b);
  return std::fmin(d, 360 - d);
}

TEST(TrueCourse, AgreesWithTheRhumbAzimuthOnTheSphere) {
  const GeographicLib::Rhumb rhumb(static_cast<double>(EarthRadiusKm) * 1000, 0);
  // Each quadrant, the axes, across the date line either way, and the southern hemisphere.
  std::vector<Leg> legs = {
      {50, 14, 40, -74},   {40, -74, 50, 14},   {10, 10, 20, 20},    {20, 20, 10, 10},
      {10, 20, 20, 10},    {20, 10, 10, 20},    {0, 0, 30, 0},       {30, 0, 0, 0},
      {10, 0, 10, 40},     {10, 40, 10, 0},     {35, 170, 20, -170}, {20, -170, 35, 170},
      {-33, 151, -34, 18}, {-34, 18, -33, 151},
  };
  std::mt19937 engine(20261215);
  std::uniform_real_distribution<double> latitude(-89, 89);
  std::uniform_real_distribution<double> longitude(-180, 180);
  for (int i = 0; i < 2000; ++i) {
    legs.push_back({latitude(engine), longitude(engine), latitude(engine), longitude(engine)});
  }
  for (const Leg& typed : legs) {
    // Both sides see the numbers the report stores.
    const GeoPosition first{Real6::Store(typed.lat1), Real6::Store(typed.lon1)};
    const GeoPosition second{Real6::Store(typed.lat2), Real6::Store(typed.lon2)};
    const Leg leg{static_cast<double>(first.latitude.Value()),
                  static_cast<double>(first.longitude.Value()),
                  static_cast<double>(second.latitude.Value()),
                  static_cast<double>(second.longitude.Value())};
    const LoxodromeSolution solution = SolveLoxodrome(first, second);
    const double course = static_cast<double>(solution.trueCourse.Value());
    const double expected = Azimuth(rhumb, leg);
    SCOPED_TRACE(testing::Message() << leg.lat1 << " " << leg.lon1 << " -> " << leg.lat2 << " "
                                    << leg.lon2 << ": " << course << ", expected " << expected);
    ASSERT_GE(course, 0);
    ASSERT_LT(course, 360);
    // The report's course carries a seven-digit log10(e): its tangent is 4e-8 off.
    EXPECT_LT(AngleBetween(course, expected), 1e-5);
    EXPECT_EQ(solution.quadrant, QuadrantOf(course));
  }
}

TEST(TrueCourse, APositionToItselfIsNorth) {
  const GeoPosition place{Real6::Store(50), Real6::Store(14)};
  const LoxodromeSolution solution = SolveLoxodrome(place, place);
  EXPECT_EQ(solution.trueCourse.Value(), 0);
  EXPECT_EQ(solution.quadrant, CourseQuadrant::kNorthEast);
}

}  // namespace
}  // namespace velunor
