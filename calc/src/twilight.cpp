#include "calc/twilight.h"

#include <cmath>
#include <optional>
#include <string>

#include "calc/angles.h"
#include "calc/extended.h"
#include "calc/field_reading.h"
#include "calc/fp_errors.h"
#include "calc/number_text.h"
#include "calc/real6.h"

namespace velunor {

namespace {

constexpr Extended kLatitudeBound = 90.0L;
constexpr Extended kDeclinationBound = 23.5L;
constexpr Extended kAltitudeBound = 90.0L;

// The horizon and the ends of civil, nautical and astronomical twilight.
constexpr Extended kTwilightAltitudes[] = {0.0L, -6.0L, -12.0L, -18.0L};

struct Inputs {
  Real6 latitude;
  Real6 declination;
  Real6 altitude;
};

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

void ApplyLimits(Inputs& in) {
  in.latitude = Limited(in.latitude, kLatitudeBound);
  in.declination = Limited(in.declination, kDeclinationBound);
  // The Sun's altitude at upper culmination when latitude >= declination. A negative bound
  // is exceeded by every other altitude, which then turns to the opposite sign.
  const Extended culmination = (90.0L - in.latitude) + in.declination;
  if (std::fabs(in.altitude.Value()) > culmination) {
    in.altitude = Limited(in.altitude, culmination);
    in.altitude = Limited(in.altitude, kAltitudeBound);
  }
}

std::string Degrees3(Real6 value) { return RealToText(value, 0, 3); }

// The cosine of the hour angle at which the Sun stands at `altitude`.
Real6 HourAngleCosine(Real6 altitude, Real6 latitude, Real6 declination) {
  const Extended a = DegToRad(altitude);
  const Extended phi = DegToRad(latitude);
  const Extended delta = DegToRad(declination);
  return Real6::Store(CheckedDivide(std::sin(a) - std::sin(phi) * std::sin(delta),
                                    std::cos(delta) * std::cos(phi)));
}

}  // namespace

ReportOutcome ReportTwilight(InputKind kind, const TwilightFields& fields, ResultLines& lines,
                             const ShowPlainMessage& showPlainMessage) {
  const bool masked = kind == InputKind::ikMinSec;
  if (!masked && !CheckDecimalTexts(fields.plain, showPlainMessage)) {
    return ReportOutcome::kMessage;
  }

  lines.clear();
  lines.append("");

  const auto read = [&](std::size_t field) {
    return masked ? ReadMaskedAngle(fields.masked[field]) : ReadDecimalAngle(fields.plain[field]);
  };
  Inputs in;
  in.latitude = read(0);
  in.declination = read(1);
  in.altitude = read(2);
  ApplyLimits(in);

  lines.append(" Pro výšku Slunce \"h\" je hod. úhel:     Vzhledem k h=" + Degrees3(in.altitude) +
               "*");

  Real6 altitudes[5] = {in.altitude};
  for (std::size_t i = 0; i < 4; ++i) altitudes[i + 1] = Real6::Store(kTwilightAltitudes[i]);

  // The first row's hour angle, which the later rows are timed against.
  std::optional<Real6> firstHourAngle;
  for (std::size_t row = 0; row < 5; ++row) {
    const Real6 a = altitudes[row];
    const Real6 q = HourAngleCosine(a, in.latitude, in.declination);
    std::string line = "  h = " + Degrees3(a) + "*";
    std::optional<Real6> hourAngle;
    if (std::fabs(q.Value()) >= 1) {
      // q >= 1: the Sun culminates at or below a; q < -1: it stays above a all night.
      line += q.Value() >= -1 ? "   Slunce nepřekročí " : ": jde o celonoční soumrak";
    } else {
      const Real6 t = RadToDeg(ArcCosOf(q));
      hourAngle = t;
      line += "  t = " + Degrees3(t) + "*  ( tj. " + DmsToText(DegreesToHms(t)) + " )";
    }

    if (row == 0) {
      firstHourAngle = hourAngle;
    } else if (hourAngle && firstHourAngle) {
      const Real6 d = Real6::Store(hourAngle->Value() - firstHourAngle->Value());
      line += "      >" + DmsToText(DegreesToHms(d));
    }
    lines.append(line);
  }
  return ReportOutcome::kLines;
}

}  // namespace velunor
