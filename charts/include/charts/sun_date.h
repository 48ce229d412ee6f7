#pragma once

// What the pictures of the Sun on a date at a place show: the Sun's altitude through that local
// day in clock time, and the year of days, twilights and nights at the place. The values are the
// report's and calc's (events, clock times, sampled altitudes); the pictures only place them.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "calc/sun_day.h"

namespace velunor::charts {

// The altitudes that divide the day into its bands, from the highest: sunrise and sunset (the
// upper limb at the horizon, refraction included), then the ends of civil, nautical and
// astronomical twilight: the report's own altitudes, in the pictures' doubles.
inline constexpr std::array<double, 4> kSunBandLevels = {
    static_cast<double>(kSunriseAltitude), static_cast<double>(kCivilAltitude),
    static_cast<double>(kNauticalAltitude), static_cast<double>(kAstronomicalAltitude)};
// The bands they divide: day, civil, nautical and astronomical twilight, night.
inline constexpr std::size_t kSunBandCount = kSunBandLevels.size() + 1;

// What an event of the day is, which decides its colour.
enum class SunEventKind : unsigned char {
  kSunriseSunset,
  kCivil,
  kNautical,
  kAstronomical,
  kAltitudeH,  // the crossing of the user's altitude h
  kNoon,       // solar noon, at the Sun's altitude then
};

// One event of the local day, where the report puts it.
struct SunDayEvent {
  SunEventKind kind = SunEventKind::kSunriseSunset;
  double hours = 0;     // since the day's first instant (time passed, not the clock's reading)
  double altitude = 0;  // degrees: the level crossed, or the Sun's altitude at noon
  std::string clock;    // its clock time as the report writes it, e.g. "07:54"
};

// A clock hour of the local day at the time it comes.
struct SunClockHour {
  double hours = 0;   // since the day's first instant
  int clockHour = 0;  // what the clock reads then, 0 to 23
};

// The Sun through one local day: from its first instant (the clock's 00:00 on the date) to the
// next day's, 24 hours, or 23 or 25 on a daylight-saving day.
struct SunClockDay {
  double length = 24;                   // hours
  std::vector<SunClockHour> hours;      // each whole clock hour the day has, in time order
  std::vector<double> sampleHours;      // since the day's first instant, increasing
  std::vector<double> sampleAltitudes;  // degrees, the Sun's altitude at each sample (calc's)
  std::vector<SunDayEvent> events;
  double altitudeH = -0.85;  // the user's altitude h, degrees
};

// A stretch of one day's clock, in hours as the clock reads them, 0 to 24.
struct ClockStretch {
  double from = 0;
  double to = 0;
};

// One day of the year: for each of kSunBandLevels, the stretches of the clock in which the Sun
// stands above that level (none when it stays below all day, 0 to 24 when it stays above).
struct SunYearDay {
  std::array<std::vector<ClockStretch>, kSunBandLevels.size()> above;
};

// The days of one year at one place, from 1 January, with the requested date among them.
struct SunYear {
  int year = 0;
  std::vector<SunYearDay> days;
  std::size_t dateIndex = 0;  // the requested date's day in `days`
};

// Both pictures of one result.
struct SunDatePicture {
  std::string title;               // the date, the place and the time zone, as the report read them
  std::string zone;                // the time zone's name
  std::vector<std::string> lines;  // the report's lines, for whoever cannot see the picture
  SunClockDay day;
  SunYear year;
};

}  // namespace velunor::charts
