#pragma once

// The numeric core of the orthodrome and loxodrome, twilight and weekday reports: each solver
// takes numbers and returns the values its report prints, stored as Real6 where the report
// stores them. No text is read or written here (see field_reading.h and report_text.h). The
// Sun's report and the route have solvers of their own (sun_day.h, route_solver.h).

#include <array>
#include <cstdint>
#include <optional>

#include "calc/extended.h"
#include "calc/real6.h"

namespace velunor {

// ---- Orthodrome and loxodrome -----------------------------------------------------------

inline constexpr Extended EarthRadiusKm = 6371.116L;

// Degrees; either hemisphere may count as positive, as long as both positions agree.
struct GeoPosition {
  Real6 latitude;
  Real6 longitude;
};

// The quarter of the compass a true course lies in: [0, 90) degrees is kNorthEast, [90, 180)
// kSouthEast, [180, 270) kSouthWest, [270, 360) kNorthWest.
enum class CourseQuadrant : std::uint8_t { kNorthEast, kSouthEast, kSouthWest, kNorthWest };

struct LoxodromeSolution {
  Real6 orthodrome;     // great-circle distance, km
  Real6 loxodrome;      // rhumb-line distance, km
  Real6 difference;     // orthodrome - loxodrome, km: 0 or negative but for rounding
  Real6 course;         // angle between the rhumb line and the meridian, radians 0..pi/2
  Real6 courseDegrees;  // the same in degrees
  // The rhumb line's course from the first position to the second, degrees from 0 up to 360
  // clockwise from north, counting latitudes north and longitudes east as positive; east
  // across the date line where that is the shorter way. For exactly half a turn, where both
  // ways are as long, the way the longitudes' difference goes: east from -90 to 90, west from
  // 90 to -90. 0 for a position to itself.
  Real6 trueCourse;
  CourseQuadrant quadrant = CourseQuadrant::kNorthEast;
};

// Latitudes of magnitude 90 or more count as +-89.999, longitudes of 180 or more as +-180,
// then both distances and the course are solved on the sphere of EarthRadiusKm.
// Raises no failure for any Real6 positions: the bounds keep every step defined.
LoxodromeSolution SolveLoxodrome(GeoPosition first, GeoPosition second);

// The position SolveLoxodrome works with: the bounds above applied. Raises nothing.
GeoPosition BoundedPosition(const GeoPosition& position);

// SolveLoxodrome of positions that BoundedPosition gave, for a caller that keeps them: the
// bounds are not applied again. Raises nothing.
LoxodromeSolution SolveBoundedLoxodrome(const GeoPosition& first, const GeoPosition& second);

// ---- Twilight ---------------------------------------------------------------------------

// The altitudes of the rows after the first: the horizon and the ends of civil, nautical and
// astronomical twilight, in degrees.
inline constexpr std::array<Extended, 4> kTwilightAltitudes = {0.0L, -6.0L, -12.0L, -18.0L};

struct TwilightRow {
  Real6 altitude;  // degrees
  Real6 cosine;    // cosine of the hour angle at the altitude
  // Degrees, 0 to 180; none where |cosine| >= 1: the Sun never stands at the altitude.
  std::optional<Real6> hourAngle;
  // Without an hour angle: true when the Sun stays above the altitude all night (cosine < -1),
  // false when it never rises above it.
  bool allNight = false;
  // Hour angle minus that of the first row, degrees; none in the first row and wherever
  // either row has no hour angle.
  std::optional<Real6> sinceFirstRow;
};

struct TwilightSolution {
  Real6 latitude;                   // after its limit of +-90
  Real6 declination;                // after its limit of +-23.5
  Real6 altitude;                   // h after its limit by the culmination and +-90
  std::array<TwilightRow, 5> rows;  // h, then kTwilightAltitudes
};

// The Sun's hour angles at the altitude h and at kTwilightAltitudes for an observer's latitude
// and the Sun's declination, all in degrees, after the limits above. Raises no failure for any
// Real6 inputs: an h of exactly 0 beyond a negative culmination takes the culmination's
// magnitude, so no limit divides 0 by 0, and the divisor of each cosine is never 0.
TwilightSolution SolveTwilight(Real6 latitude, Real6 declination, Real6 altitude);

// ---- Day of the week --------------------------------------------------------------------

inline constexpr std::int32_t kFirstGregorianYear = 1584;
inline constexpr std::int32_t kLastWeekdayYear = 2199;

enum class WeekdayVerdict : std::uint8_t {
  kWeekday,          // `weekday` holds the day
  kBeforeGregorian,  // the year is before kFirstGregorianYear
  kTooFarAhead,      // the year is after kLastWeekdayYear
  kNoMonthCode,      // the month is outside 1 to 12
};

struct WeekdaySolution {
  WeekdayVerdict verdict = WeekdayVerdict::kWeekday;
  int weekday = 0;  // 0 Sunday to 6 Saturday
};

// The weekday of a Gregorian date; the year's range is judged first, then the month. A day
// outside the month counts on from the month's first day (day 0 is the last of the month
// before). Raises nothing.
WeekdaySolution SolveWeekday(std::int32_t year, std::int32_t month, std::int32_t day);

}  // namespace velunor
