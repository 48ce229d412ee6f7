/*
 * Turns a moment of Universal Time into the Sun's apparent place, its hour angle at Greenwich and
 * its distance, and that place into an altitude for an observer. Moments are days from 2000-01-01
 * 12:00 UT and angles are degrees. SunPositionAt keeps two time scales apart: the orbit is
 * evaluated at the instant plus DeltaTSeconds, the Earth's rotation at the instant itself.
 * SunAltitude needs just the declination and the Greenwich hour angle, so one position serves many
 * observers.
 */
#include "calc/sun_position.h"

#include <cmath>

#include "degree_trig.h"

namespace velunor {

namespace {

constexpr Extended kSecondsPerDay = 86400.0L;
// 2000-01-01 12:00 UT in seconds since 1970-01-01 00:00 UT.
constexpr Extended kJ2000UnixSeconds = 946728000.0L;
constexpr Extended kDaysPerJulianCentury = 36525.0L;

using degree_trig::CosDeg;
using degree_trig::kRadiansPerDegree;
using degree_trig::SinCos;
using degree_trig::SinCosDeg;
using degree_trig::SinDeg;
using degree_trig::Wrap180;
using degree_trig::Wrap360;

}  // namespace

// Days count from noon, so a midnight ends in .5: 2000-01-01 00:00 UT is 946684800 Unix seconds,
// which gives -43200 / 86400 = -0.5.
UtDays UtDaysOf(std::chrono::sys_seconds instant) {
  return (static_cast<Extended>(instant.time_since_epoch().count()) - kJ2000UnixSeconds) /
         kSecondsPerDay;
}

// Undoes UtDaysOf. Rounding to the nearest second matters, since a whole second can come back from
// the division slightly low and truncation would lose it.
std::chrono::sys_seconds SysSecondsOf(UtDays days) {
  return std::chrono::sys_seconds(std::chrono::seconds(
      degree_trig::NearestHalfAway(days * kSecondsPerDay + kJ2000UnixSeconds)));
}

// Terrestrial minus Universal Time for a decimal year. Each branch is a polynomial in the years
// from its own origin, so t may be negative: 1990 is t = -10 in the branch around 2000. The first
// branch has no lower limit and also takes the years before 1800.
Extended DeltaTSeconds(Extended y) {
  if (y < 1860) {
    const Extended t = y - 1800;
    return 13.72L +
           t * (-0.332447L +
                t * (0.0068612L +
                     t * (0.0041116L +
                          t * (-0.00037436L +
                               t * (0.0000121272L + t * (-0.0000001699L + t * 0.000000000875L))))));
  }
  if (y < 1900) {
    const Extended t = y - 1860;
    return 7.62L + t * (0.5737L + t * (-0.251754L +
                                       t * (0.01680668L + t * (-0.0004473624L + t / 233174.0L))));
  }
  if (y < 1920) {
    const Extended t = y - 1900;
    return -2.79L + t * (1.494119L + t * (-0.0598939L + t * (0.0061966L - t * 0.000197L)));
  }
  if (y < 1941) {
    const Extended t = y - 1920;
    return 21.20L + t * (0.84493L + t * (-0.076100L + t * 0.0020936L));
  }
  if (y < 1961) {
    const Extended t = y - 1950;
    return 29.07L + t * (0.407L + t * (-1.0L / 233.0L + t / 2547.0L));
  }
  if (y < 1986) {
    const Extended t = y - 1975;
    return 45.45L + t * (1.067L + t * (-1.0L / 260.0L - t / 718.0L));
  }
  if (y < 2005) {
    const Extended t = y - 2000;
    return 63.86L +
           t * (0.3345L +
                t * (-0.060374L + t * (0.0017275L + t * (0.000651814L + t * 0.00002373599L))));
  }
  if (y < 2050) {
    const Extended t = y - 2000;
    return 62.92L + t * (0.32217L + t * 0.005589L);
  }
  // Centuries from 1820. The linear term shrinks to 0 at 2150, where the plain parabola takes
  // over; at 2050 it yields 93.0 s, as the branch above does.
  const Extended u = (y - 1820) / 100;
  if (y < 2150) return -20.0L + 32.0L * u * u - 0.5628L * (2150 - y);
  return -20.0L + 32.0L * u * u;
}

SunPosition SunPositionAt(UtDays instant) {
  // A mean year length is close enough here, because the correction changes by little within a
  // day.
  const Extended decimalYear = 2000.0L + instant / 365.25L;
  const Extended tt = instant + DeltaTSeconds(decimalYear) / kSecondsPerDay;
  const Extended t = tt / kDaysPerJulianCentury;

  // Mean longitude, mean anomaly and the equation of the centre (Meeus 25.2-25.4); the
  // multiples of the anomaly from its sine and cosine.
  const Extended meanLongitude = 280.46646L + t * (36000.76983L + t * 0.0003032L);
  const Extended meanAnomaly = 357.52911L + t * (35999.05029L - t * 0.0001537L);
  const SinCos anomaly = SinCosDeg(meanAnomaly);
  const Extended sin2Anomaly = 2 * anomaly.sin * anomaly.cos;
  const Extended cos2Anomaly = 1 - 2 * anomaly.sin * anomaly.sin;
  const Extended sin3Anomaly = anomaly.sin * (3 - 4 * anomaly.sin * anomaly.sin);
  const Extended cos3Anomaly = anomaly.cos * (4 * anomaly.cos * anomaly.cos - 3);
  // The coefficients have names because the rate of the centre below uses them again.
  const Extended centre1 = 1.914602L - t * (0.004817L + t * 0.000014L);
  const Extended centre2 = 0.019993L - t * 0.000101L;
  const Extended centre3 = 0.000289L;
  const Extended centre = centre1 * anomaly.sin + centre2 * sin2Anomaly + centre3 * sin3Anomaly;
  const Extended trueLongitude = meanLongitude + centre;
  const Extended trueAnomaly = meanAnomaly + centre;
  const Extended eccentricity = 0.016708634L - t * (0.000042037L + t * 0.0000001267L);

  // Nutation and aberration make the apparent longitude (25.8); the obliquity with its
  // nutation term (22.2, 25.8).
  const Extended node = 125.04452L - 1934.136261L * t;
  const SinCos nodeSinCos = SinCosDeg(node);
  const Extended apparentLongitude = trueLongitude - 0.00569L - 0.00478L * nodeSinCos.sin;
  const Extended meanObliquity =
      23.4392911111L + t * (-0.0130041667L + t * (-0.00000016389L + t * 0.00000050361L));
  const SinCos obliquity = SinCosDeg(meanObliquity + 0.00256L * nodeSinCos.cos);

  const SinCos longitude = SinCosDeg(apparentLongitude);
  // atan2 keeps the quadrant, which a plain arc tangent would lose. The result lies within +-180
  // and is wrapped when stored.
  const Extended rightAscension =
      std::atan2(obliquity.cos * longitude.sin, longitude.cos) / kRadiansPerDegree;
  const Extended sinDeclination = obliquity.sin * longitude.sin;
  const Extended declination = std::asin(sinDeclination) / kRadiansPerDegree;

  // Apparent sidereal time at Greenwich (12.4 and the equation of the equinoxes) with the main
  // terms of the nutation in longitude (22.A), in arc seconds.
  const Extended moonLongitude = 218.3165L + 481267.8813L * t;
  const Extended nutationInLongitude =
      -17.20L * nodeSinCos.sin - 1.32L * SinDeg(2 * meanLongitude) -
      0.23L * SinDeg(2 * moonLongitude) + 0.21L * 2 * nodeSinCos.sin * nodeSinCos.cos;
  // Sidereal time follows the Earth's rotation, so it takes the uncorrected instant; t here would
  // shift the hour angle.
  const Extended tu = instant / kDaysPerJulianCentury;
  const Extended meanSiderealTime =
      280.46061837L + 360.98564736629L * instant + tu * tu * (0.000387933L - tu / 38710000.0L);
  const Extended siderealTime = meanSiderealTime + nutationInLongitude / 3600.0L * obliquity.cos;

  SunPosition position;
  position.rightAscension = Wrap360(rightAscension);
  position.declination = declination;
  // The unwrapped right ascension will do, since wrapping removes whole turns.
  position.greenwichHourAngle = Wrap360(siderealTime - rightAscension);
  // The mean Sun's Greenwich hour angle is 0 at 12:00 UT and grows 360 degrees a day.
  position.equationOfTime = Wrap180(siderealTime - rightAscension - 360.0L * instant);
  position.distance =
      1.000001018L * (1 - eccentricity * eccentricity) / (1 + eccentricity * CosDeg(trueAnomaly));

  // The rates: the longitude moves by the mean motion and the change of the equation of the
  // centre; the declination and the right ascension follow it on the tilted equator.
  const Extended anomalyRate = (35999.05029L - 2 * t * 0.0001537L) / kDaysPerJulianCentury;
  // The derivative of centre: each sine of k anomalies gives k times its cosine, and the radian
  // factor keeps the result in degrees per day. The slow drift of the coefficients is left out. At
  // anomaly 0 and t = 0 this is about 0.034, which lifts the longitude's rate from 0.986 to 1.019.
  const Extended centreRate =
      (centre1 * anomaly.cos + 2 * centre2 * cos2Anomaly + 3 * centre3 * cos3Anomaly) *
      anomalyRate * kRadiansPerDegree;
  const Extended longitudeRate =
      (36000.76983L + 2 * t * 0.0003032L) / kDaysPerJulianCentury + centreRate;
  // The sine of the declination cannot exceed that of the obliquity, about 0.4, so the divisions
  // below stay far from zero.
  const Extended cosDeclination = std::sqrt(1 - sinDeclination * sinDeclination);
  position.declinationRate = obliquity.sin * longitude.cos * longitudeRate / cosDeclination;
  const Extended rightAscensionRate =
      obliquity.cos * longitudeRate / (cosDeclination * cosDeclination);
  // The sidereal rate of 360.98564736629 degrees a day less the mean Sun's 360.
  position.equationOfTimeRate = 0.98564736629L - rightAscensionRate;
  return position;
}

// The geometric altitude of the Sun's centre, without refraction. East longitude is positive, and
// the hour angle needs no wrapping because just its cosine is used. At latitude 50, declination 20
// and hour angle 0 the sum is cos(30), so the altitude is 60.
Extended SunAltitude(const SunPosition& position, Extended latitude, Extended longitude) {
  const Extended hourAngle = position.greenwichHourAngle + longitude;
  const SinCos phi = SinCosDeg(latitude);
  const SinCos delta = SinCosDeg(position.declination);
  const Extended sinAltitude = phi.sin * delta.sin + phi.cos * delta.cos * SinCosDeg(hourAngle).cos;
  // With the Sun at the zenith or nadir, rounding can push the sine just past +-1, where asin
  // would return NaN.
  return std::asin(std::fmax(-1.0L, std::fmin(1.0L, sinAltitude))) / kRadiansPerDegree;
}

}  // namespace velunor
