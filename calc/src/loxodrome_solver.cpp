#include <cmath>

#include "calc/angles.h"
#include "calc/fp_errors.h"
#include "calc/solvers.h"

namespace velunor {

namespace {

constexpr Extended kLatitudeBound = 90.0L;
// Not 90: at the pole the Mercator latitude of the course step is infinite.
constexpr Extended kLatitudeReplacement = 89.999L;
constexpr Extended kLongitudeBound = 180.0L;
constexpr Extended kDegreesPerRadian = 57.295779513082320877L;
// Seven digits of log10(e); the course comes out 1.0000000417 times the exact rhumb-line
// tangent, and the printed results are those of this factor.
constexpr Extended kLogFactor = 0.4342945L;
constexpr Extended kLn10 = 2.30258509299404568401799145468436421L;

// value / |value| keeps the sign of an input already known to be beyond the bound, so the
// division never meets 0.
Real6 Bounded(Real6 value, Extended bound, Extended replacement) {
  if (std::fabs(value.Value()) < bound) return value;
  return Real6::Store(CheckedDivide(value, std::fabs(value.Value())) * replacement);
}

Real6 Orthodrome(Real6 latitude1, Real6 latitude2, Real6 longitudeDifference) {
  const Extended theta1 = InRegister(DegToRad(Real6::Store(90.0L - latitude1)));
  const Extended theta2 = InRegister(DegToRad(Real6::Store(90.0L - latitude2)));
  const Extended delta = InRegister(DegToRad(longitudeDifference));
  const Real6 c = Real6::Store(std::cos(theta1) * std::cos(theta2) +
                               (std::sin(theta1) * std::sin(theta2)) * std::cos(delta));
  const Real6 d = ArcCosOf(c);
  return Real6::Store(d * EarthRadiusKm);
}

// The arc of the parallel, with the course along it.
void AlongParallel(Real6 latitude, Real6 longitudeDifference, LoxodromeSolution& solution) {
  solution.loxodrome = Real6::Store(DegToRad(longitudeDifference) * EarthRadiusKm *
                                    std::cos(InRegister(DegToRad(latitude))));
  solution.course = DegToRad(Real6::Store(90.0L));
}

inline Real6 HalfAngleTangent(Real6 latitude) {
  return TanOf(DegToRad(Real6::Store(latitude * 0.5L + 45.0L)));
}

void Rhumb(GeoPosition first, GeoPosition second, Real6 latitudeDifference,
           Real6 longitudeDifference, LoxodromeSolution& solution) {
  if (first.latitude == second.latitude) {
    AlongParallel(first.latitude, longitudeDifference, solution);
    return;
  }
  const Real6 t2 = HalfAngleTangent(second.latitude);
  const Real6 t1 = HalfAngleTangent(first.latitude);
  const Extended q = (std::log(CheckedDivide(t2, t1)) * kDegreesPerRadian) / kLn10;
  Real6 t;
  if (q == 0) {
    // Latitudes a hair apart round to one tangent. Along a meridian the course is 0 and
    // the distance the meridian arc; otherwise the step is too small to tell from a
    // parallel, so it is taken as one.
    if (longitudeDifference != Real6()) {
      AlongParallel(first.latitude, longitudeDifference, solution);
      return;
    }
  } else {
    t = Real6::Store(std::fabs((longitudeDifference * kLogFactor) / q));
  }
  solution.course = Real6::Store(std::atan(InRegister(t)));
  solution.loxodrome = Real6::Store((latitudeDifference * EarthRadiusKm) /
                                    (std::cos(InRegister(solution.course)) * kDegreesPerRadian));
}

// The course angle turned into the quadrant that the direction from `first` to `second` lies in.
void TrueCourse(GeoPosition first, GeoPosition second, LoxodromeSolution& solution) {
  Extended eastward = second.longitude - first.longitude;
  if (eastward > 180.0L) eastward -= 360.0L;
  if (eastward < -180.0L) eastward += 360.0L;
  const bool west = eastward < 0;
  const bool south = second.latitude < first.latitude;
  const Extended angle = solution.courseDegrees;
  if (!south && !west) {
    solution.trueCourse = solution.courseDegrees;
  } else if (south && !west) {
    solution.trueCourse = Real6::Store(180.0L - angle);
  } else if (south) {
    solution.trueCourse = Real6::Store(180.0L + angle);
  } else {
    solution.trueCourse = Real6::Store(360.0L - angle);
  }
  if (solution.trueCourse.Value() >= 360.0L) solution.trueCourse = Real6();
  const Extended course = solution.trueCourse;
  solution.quadrant = course < 90.0L    ? CourseQuadrant::kNorthEast
                      : course < 180.0L ? CourseQuadrant::kSouthEast
                      : course < 270.0L ? CourseQuadrant::kSouthWest
                                        : CourseQuadrant::kNorthWest;
}

}  // namespace

GeoPosition BoundedPosition(const GeoPosition& position) {
  return {Bounded(position.latitude, kLatitudeBound, kLatitudeReplacement),
          Bounded(position.longitude, kLongitudeBound, kLongitudeBound)};
}

LoxodromeSolution SolveLoxodrome(GeoPosition first, GeoPosition second) {
  return SolveBoundedLoxodrome(BoundedPosition(first), BoundedPosition(second));
}

LoxodromeSolution SolveBoundedLoxodrome(const GeoPosition& first, const GeoPosition& second) {
  const Real6 latitudeDifference = Real6::Store(std::fabs(first.latitude - second.latitude));
  Real6 longitudeDifference = Real6::Store(std::fabs(first.longitude - second.longitude));
  if (longitudeDifference > 180.0L) {
    longitudeDifference = Real6::Store(360.0L - longitudeDifference);
  }

  LoxodromeSolution solution;
  solution.orthodrome = Orthodrome(first.latitude, second.latitude, longitudeDifference);
  Rhumb(first, second, latitudeDifference, longitudeDifference, solution);

  // The course of a position to itself is undefined; 0 reads best.
  if (first.latitude == second.latitude && first.longitude == second.longitude) {
    solution = LoxodromeSolution();
  }
  solution.difference = Real6::Store(solution.orthodrome - solution.loxodrome);
  solution.courseDegrees = RadToDeg(solution.course);
  TrueCourse(first, second, solution);
  return solution;
}

}  // namespace velunor
