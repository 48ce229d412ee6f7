/*
 * Checks three solvers: the great circle and rhumb line between two positions, the hour angles at
 * which given altitudes are reached, and the weekday of a date. The first two are compared with
 * spherical formulas worked out here in doubles, the third with std::chrono. Inputs pass through
 * Real6 on the way in, so comparisons with doubles need a tolerance, while results that follow
 * from other stored results are compared exactly.
 */
#include "calc/solvers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

namespace velunor {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

GeoPosition At(double latitude, double longitude) {
  return {Real6::Store(latitude), Real6::Store(longitude)};
}

// The textbook sphere, in doubles, with the course factor the solver is known to carry
// (0.4342945 x ln 10 instead of 1).
struct Reference {
  double orthodrome;
  double loxodrome;
  double courseDegrees;
};

// Takes the shorter way round, so 170 to -170 counts as 20 degrees and not 340. The course is an
// angle from the meridian between 0 and 90, without a direction. The latitudes must differ and
// stay off the poles: equal ones make the Mercator difference 0, which is a divisor here.
Reference ReferenceLeg(double lat1, double lon1, double lat2, double lon2) {
  double dLon = std::fabs(lon1 - lon2);
  if (dLon > 180) dLon = 360 - dLon;
  const double central =
      std::acos(std::sin(lat1 * kDegree) * std::sin(lat2 * kDegree) +
                std::cos(lat1 * kDegree) * std::cos(lat2 * kDegree) * std::cos(dLon * kDegree));
  const double mercator = std::log(std::tan(std::numbers::pi / 4 + lat2 * kDegree / 2)) -
                          std::log(std::tan(std::numbers::pi / 4 + lat1 * kDegree / 2));
  // The factor is about 1.00000004. Near a course of 45 degrees it shifts the angle by about
  // 1.2e-6 degrees, more than the 1e-7 allowed below, so leaving it out would fail the comparison.
  const double course =
      std::atan(std::fabs(dLon * kDegree / mercator) * 0.4342945 * std::numbers::ln10);
  const double loxodrome = EarthRadiusKm * std::fabs(lat1 - lat2) * kDegree / std::cos(course);
  return {double(EarthRadiusKm) * central, loxodrome, course / kDegree};
}

TEST(SolveLoxodrome, AgreesWithTheSphereInDoubles) {
  const double legs[][4] = {
      {50, 14, 40, -74}, {-33.9, 18.4, 51.5, -0.1}, {10, 170, -20, -170},
      {0, 0, 45, 45},    {89, -5, -89, 175},        {35.5, 139.7, 37.8, -122.4},
  };
  for (const auto& leg : legs) {
    const LoxodromeSolution s = SolveLoxodrome(At(leg[0], leg[1]), At(leg[2], leg[3]));
    const Reference r = ReferenceLeg(leg[0], leg[1], leg[2], leg[3]);
    EXPECT_NEAR(s.orthodrome.Value(), r.orthodrome, 1e-3) << leg[0] << " " << leg[2];
    EXPECT_NEAR(s.loxodrome.Value(), r.loxodrome, 1e-3) << leg[0] << " " << leg[2];
    EXPECT_NEAR(s.courseDegrees.Value(), r.courseDegrees, 1e-7) << leg[0] << " " << leg[2];
    // The difference is taken from the two stored lengths and then rounded, so repeating those
    // steps must match exactly.
    EXPECT_EQ(s.difference.Value(), Real6::Store(s.orthodrome - s.loxodrome).Value());
    // A great circle is the shortest way, so the difference is not positive apart from rounding.
    EXPECT_LE(s.difference.Value(), 1e-6L);
  }
}

TEST(SolveLoxodrome, AlongAMeridianTheRhumbLineIsTheMeridianArc) {
  const double meridians[][3] = {{10, 50, 20}, {-60, 30, -100}, {0, 89.999, 0}};
  for (const auto& [lat1, lat2, lon] : meridians) {
    const LoxodromeSolution s = SolveLoxodrome(At(lat1, lon), At(lat2, lon));
    const double arc = std::fabs(lat1 - lat2) * kDegree * EarthRadiusKm;
    EXPECT_NEAR(s.loxodrome.Value(), arc, 1e-4) << lat1 << " " << lat2;
    EXPECT_NEAR(s.orthodrome.Value(), arc, 1e-2) << lat1 << " " << lat2;
    // Both ends share a longitude, so the course must be exactly 0 and not merely close to it.
    EXPECT_EQ(s.course.Value(), 0) << lat1 << " " << lat2;
  }
}

TEST(SolveLoxodrome, BoundsLatitudesAndLongitudesBeforeSolving) {
  const auto same = [](const LoxodromeSolution& a, const LoxodromeSolution& b) {
    return a.orthodrome == b.orthodrome && a.loxodrome == b.loxodrome && a.course == b.course;
  };
  EXPECT_TRUE(
      same(SolveLoxodrome(At(95, 0), At(10, 20)), SolveLoxodrome(At(89.999, 0), At(10, 20))));
  EXPECT_TRUE(
      same(SolveLoxodrome(At(-90, 0), At(10, 20)), SolveLoxodrome(At(-89.999, 0), At(10, 20))));
  // Longitude 190 is held at 180 and not wrapped to -170. The leg is therefore 10 degrees long,
  // the same as from 0 to 10; wrapping would make both ends one position.
  EXPECT_TRUE(
      same(SolveLoxodrome(At(50, 190), At(50, -170)), SolveLoxodrome(At(50, 0), At(50, 10))));
  // The bounds themselves, as a chart of the solution needs them.
  const struct {
    double latitude, longitude, boundedLatitude, boundedLongitude;
  } bounds[] = {{95, 190, 89.999, 180}, {-90, -180, -89.999, -180}, {89.9, 179.9, 89.9, 179.9}};
  for (const auto& b : bounds) {
    const GeoPosition bounded = BoundedPosition(At(b.latitude, b.longitude));
    EXPECT_EQ(bounded.latitude, Real6::Store(b.boundedLatitude)) << b.latitude;
    EXPECT_EQ(bounded.longitude, Real6::Store(b.boundedLongitude)) << b.longitude;
  }
  // One position twice: nothing to travel and no course.
  const LoxodromeSolution still = SolveLoxodrome(At(50, 14), At(50, 14));
  EXPECT_EQ(still.orthodrome.Value(), 0);
  EXPECT_EQ(still.loxodrome.Value(), 0);
  EXPECT_EQ(still.courseDegrees.Value(), 0);
}

// cos t = (sin a - sin phi sin delta) / (cos phi cos delta), in doubles.
double ReferenceCosine(double altitude, double latitude, double declination) {
  // A result outside -1 to 1 means the altitude is not reached that day: above 1 the body stays
  // lower, below -1 it stays higher. For altitude -0.85, latitude 70 and declination 23 it is
  // about -0.382 / 0.315 = -1.21. Latitudes of 90 degrees would bring the divisor to about 0.
  return (std::sin(altitude * kDegree) -
          std::sin(latitude * kDegree) * std::sin(declination * kDegree)) /
         (std::cos(latitude * kDegree) * std::cos(declination * kDegree));
}

TEST(SolveTwilight, HourAnglesAgreeWithTheSphereInDoubles) {
  for (const double latitude : {-66.0, -40.0, 0.0, 35.0, 50.0, 60.0, 70.0}) {
    for (const double declination : {-23.0, -10.0, 0.0, 12.5, 20.0, 23.0}) {
      const TwilightSolution s =
          SolveTwilight(Real6::Store(latitude), Real6::Store(declination), Real6::Store(-0.85L));
      // Empty when the first altitude is not reached; the later rows then have no hour angle to be
      // measured from, and their difference is not checked.
      const std::optional<Real6> first = s.rows[0].hourAngle;
      for (const TwilightRow& row : s.rows) {
        const double q = ReferenceCosine(double(row.altitude.Value()), latitude, declination);
        if (std::fabs(std::fabs(q) - 1) < 1e-9) continue;  // too close to call in doubles
        const auto where = ::testing::Message()
                           << latitude << " " << declination << " " << double(row.altitude.Value());
        // Has to stop the test on a mismatch, because the hour angle is dereferenced further down.
        ASSERT_EQ(row.hourAngle.has_value(), std::fabs(q) < 1) << where;
        if (!row.hourAngle) {
          EXPECT_EQ(row.allNight, q < -1) << where;
          EXPECT_FALSE(row.sinceFirstRow) << where;
          continue;
        }
        EXPECT_NEAR(double(row.hourAngle->Value()), std::acos(q) / kDegree, 1e-7) << where;
        // Compares addresses, as row refers into s.rows, to leave out the first row itself.
        if (&row != &s.rows[0] && first) {
          ASSERT_TRUE(row.sinceFirstRow) << where;
          EXPECT_EQ(row.sinceFirstRow->Value(), Real6::Store(*row.hourAngle - *first).Value());
        }
      }
    }
  }
}

TEST(SolveTwilight, LimitsTheInputsAndFillsTheAltitudeList) {
  const TwilightSolution s =
      SolveTwilight(Real6::Store(95.0L), Real6::Store(-30.0L), Real6::Store(-0.85L));
  EXPECT_EQ(s.latitude.Value(), 90);
  EXPECT_EQ(s.declination.Value(), -23.5L);
  // The culmination is (90 - 90) - 23.5: h turns to its magnitude with the opposite sign.
  EXPECT_EQ(s.altitude.Value(), 23.5L);
  // The first row takes the altitude as the solver has adjusted it, not the -0.85 passed in. The
  // array needs one entry for each row, since the loop runs to the size of rows.
  const Extended altitudes[] = {23.5L, 0, -6, -12, -18};
  for (std::size_t i = 0; i < s.rows.size(); ++i)
    EXPECT_EQ(s.rows[i].altitude.Value(), altitudes[i]);
}

TEST(SolveWeekday, JudgesTheYearThenTheMonth) {
  struct Case {
    std::int32_t year, month, day;
    WeekdayVerdict verdict;
  };
  // Both ends of the accepted years are here, 1584 and 2199, each beside the first rejected one.
  // Year -5 comes with month 0, which is also invalid, to show that the year is judged first.
  const Case cases[] = {
      {1583, 12, 31, WeekdayVerdict::kBeforeGregorian},
      {-5, 0, 0, WeekdayVerdict::kBeforeGregorian},
      {2200, 1, 1, WeekdayVerdict::kTooFarAhead},
      {2000, 13, 1, WeekdayVerdict::kNoMonthCode},
      {2000, 0, 1, WeekdayVerdict::kNoMonthCode},
      {1584, 1, 1, WeekdayVerdict::kWeekday},
      {2199, 12, 31, WeekdayVerdict::kWeekday},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SolveWeekday(c.year, c.month, c.day).verdict, c.verdict) << c.year << "-" << c.month;
  }
}

TEST(SolveWeekday, CountsDaysOutsideTheMonthOn) {
  using namespace std::chrono;
  // Day 0 is the last day of February and day 32 is April 1. The smallest int32 is written as a
  // subtraction because 2147483648 does not fit an int.
  const std::int32_t days[] = {-2147483647 - 1, -400, -1, 0, 1, 29, 32, 366, 2147483647};
  for (const std::int32_t day : days) {
    // The loop variable hides std::chrono::day, hence the full name.
    const sys_days first = year_month_day{year{2000}, month{3}, std::chrono::day{1}};
    const unsigned expected =
        weekday{first + std::chrono::days{std::int64_t{day} - 1}}.c_encoding();
    const WeekdaySolution s = SolveWeekday(2000, 3, day);
    EXPECT_EQ(s.verdict, WeekdayVerdict::kWeekday);
    EXPECT_EQ(s.weekday, static_cast<int>(expected)) << day;
  }
}

}  // namespace
}  // namespace velunor
