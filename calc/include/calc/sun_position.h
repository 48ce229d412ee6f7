#pragma once

// The Sun's apparent place for an instant of Universal Time, from the low-precision solar
// theory of Meeus (Astronomical Algorithms, 2nd ed., ch. 25, with the main terms of nutation
// and the aberration), good to about 0.01 degree over 1800-2200, and Terrestrial Time from
// Universal Time by the Espenak-Meeus polynomials for Delta T. Pure functions; none raises.

#include <chrono>

#include "calc/extended.h"

namespace velunor {

// An instant as days of Universal Time since 2000-01-01 12:00 UT (Julian date 2451545.0).
using UtDays = Extended;

// The instant of a system-clock time (seconds since 1970-01-01 00:00 UT, leap seconds not
// counted, as UT is near enough for the Sun) and back, rounded to the nearest second.
UtDays UtDaysOf(std::chrono::sys_seconds instant);
std::chrono::sys_seconds SysSecondsOf(UtDays days);

// Delta T = TT - UT in seconds for a decimal year (2026.5 is mid-2026). The polynomials hold
// from 1800 to 2150 and extrapolate by the parabola of long-term trend after 2150; before 1800
// the first polynomial is carried on, which the days near 1800-01-01 need.
Extended DeltaTSeconds(Extended decimalYear);

struct SunPosition {
  Extended rightAscension;  // apparent, degrees 0 to 360
  Extended declination;     // apparent, degrees
  // The Sun's Greenwich hour angle, apparent sidereal time minus right ascension, degrees
  // 0 to 360.
  Extended greenwichHourAngle;
  // Apparent minus mean solar time, in degrees of hour angle (4 minutes of time a degree):
  // the Greenwich hour angle less that of the mean Sun, -180 to 180.
  Extended equationOfTime;
  Extended distance;  // from the Earth's centre, astronomical units
  // How fast the declination and the equation of time change, degrees per day, from the
  // motion in longitude (the slow drift of the obliquity and of the nutation left out: it
  // changes them by less than 1e-4 degrees a day).
  Extended declinationRate;
  Extended equationOfTimeRate;
};

SunPosition SunPositionAt(UtDays instant);

// The geometric altitude of the Sun's centre in degrees (no refraction, no parallax) seen
// from a latitude and an east-positive longitude in degrees.
Extended SunAltitude(const SunPosition& position, Extended latitude, Extended longitude);

}  // namespace velunor
