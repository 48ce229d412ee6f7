#include <cmath>

#include "calc/angles.h"
#include "calc/fp_errors.h"
#include "calc/solvers.h"

namespace velunor {

namespace {

constexpr Extended kLatitudeBound = 90.0L;
constexpr Extended kDeclinationBound = 23.5L;
constexpr Extended kAltitudeBound = 90.0L;

// value / |value| keeps the value's sign; 0 counts as positive, as in HmsToDegrees, so an
// altitude of exactly 0 beyond a negative bound takes the bound itself instead of 0/0.
Extended SignOf(Real6 value) {
  if (value.Value() == 0) return 1;
  return CheckedDivide(value, std::fabs(value.Value()));
}

Real6 Limited(Real6 value, Extended bound) {
  if (!(std::fabs(value.Value()) > bound)) return value;
  return Real6::Store(SignOf(value) * bound);
}

// The observer's and the Sun's part of every row's hour angle: the sines and cosines of the
// latitude and the declination, the same in each row, so worked out once.
struct RowTerms {
  Extended sineProduct;    // sin(latitude) sin(declination)
  Extended cosineProduct;  // cos(declination) cos(latitude)
};

RowTerms TermsOf(Real6 latitude, Real6 declination) {
  const Extended phi = InRegister(DegToRad(latitude));
  const Extended delta = InRegister(DegToRad(declination));
  return {std::sin(phi) * std::sin(delta), std::cos(delta) * std::cos(phi)};
}

// The cosine of the hour angle at which the Sun stands at `altitude`.
Real6 HourAngleCosine(Real6 altitude, const RowTerms& terms) {
  const Extended a = InRegister(DegToRad(altitude));
  return Real6::Store(CheckedDivide(std::sin(a) - terms.sineProduct, terms.cosineProduct));
}

TwilightRow SolveRow(Real6 altitude, const RowTerms& terms) {
  TwilightRow row;
  row.altitude = altitude;
  row.cosine = HourAngleCosine(altitude, terms);
  if (std::fabs(row.cosine.Value()) >= 1) {
    // cosine >= 1: the Sun culminates at or below the altitude; < -1: it stays above it.
    row.allNight = row.cosine.Value() < -1;
  } else {
    row.hourAngle = RadToDeg(ArcCosOf(row.cosine));
  }
  return row;
}

}  // namespace

TwilightSolution SolveTwilight(Real6 latitude, Real6 declination, Real6 altitude) {
  TwilightSolution solution;
  solution.latitude = Limited(latitude, kLatitudeBound);
  solution.declination = Limited(declination, kDeclinationBound);
  // The Sun's altitude at upper culmination when latitude >= declination. A negative bound
  // is exceeded by every other altitude, which then turns to the opposite sign.
  const Extended culmination = (90.0L - solution.latitude) + solution.declination;
  solution.altitude = altitude;
  if (std::fabs(altitude.Value()) > culmination) {
    solution.altitude = Limited(Limited(altitude, culmination), kAltitudeBound);
  }

  const RowTerms terms = TermsOf(solution.latitude, solution.declination);
  solution.rows[0] = SolveRow(solution.altitude, terms);
  const std::optional<Real6> first = solution.rows[0].hourAngle;
  for (std::size_t i = 0; i < kTwilightAltitudes.size(); ++i) {
    TwilightRow& row = solution.rows[i + 1];
    row = SolveRow(Real6::Store(kTwilightAltitudes[i]), terms);
    if (row.hourAngle && first) {
      row.sinceFirstRow = Real6::Store(row.hourAngle->Value() - first->Value());
    }
  }
  return solution;
}

}  // namespace velunor
