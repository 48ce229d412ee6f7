#pragma once

// The Sun over one local date at one place, in the clock time of a zone: sunrise and sunset,
// the ends of civil, nautical and astronomical twilight, the crossings of a chosen altitude,
// solar noon and the length of the day; the Sun's altitude over the date; a year of dates.
//
// Every event is found on the Sun's own motion (sun_position.h), each crossing refined by
// iteration, and is kept only when it falls on the requested local date: an event the date
// lacks is not taken from the date before or after. An altitude the Sun does not cross on the
// date is a state instead: above it all day or below it all day.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "calc/clock_zone.h"
#include "calc/extended.h"
#include "calc/sun_position.h"

namespace velunor {

// Degrees: latitude north positive, longitude east positive.
struct SunPlace {
  Extended latitude = 0;
  Extended longitude = 0;
};

// The range of dates the solar theory and Delta T are meant for.
inline constexpr int kFirstSunYear = 1800;
inline constexpr int kLastSunYear = 2200;

// The altitudes of the Sun's centre the events are for, in degrees. Sunrise and sunset are
// those of the upper limb with standard refraction: the centre 50' below the horizon.
inline constexpr Extended kSunriseAltitude = -50.0L / 60.0L;
inline constexpr Extended kCivilAltitude = -6.0L;
inline constexpr Extended kNauticalAltitude = -12.0L;
inline constexpr Extended kAstronomicalAltitude = -18.0L;

// The levels of a SunDay, in the order of SunDay::levels.
enum class SunLevel : std::uint8_t { kSunrise, kCivil, kNautical, kAstronomical, kUser };
inline constexpr std::size_t kSunLevelCount = 5;

enum class SunLevelState : std::uint8_t {
  kCrosses,      // the Sun crosses the altitude at least once on the date
  kAboveAllDay,  // it stays above the altitude the whole date
  kBelowAllDay,  // it stays below it the whole date
};

// An instant on the local date as the zone's clock shows it.
struct ClockTime {
  std::chrono::sys_seconds instant{};  // UT, rounded to the second, within the date
  std::chrono::seconds offset{0};      // the clock's offset from UT then
  // The clock's reading, 0 to 86399 seconds after midnight (instant + offset - the date).
  std::chrono::seconds timeOfDay{0};
};

// Up to two events of one kind on a date, in time order. A kind happens twice on a date only
// when the date is longer than the Sun's day between two such events (a zone far from its
// meridian, a 25-hour date); a date shorter than 47 hours cannot hold a third.
template <class T>
class AtMostTwo {
 public:
  std::span<const T> items() const { return std::span<const T>(items_.data(), count_); }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const T& operator[](std::size_t index) const { return items_[index]; }
  void push(const T& item) {
    if (count_ < items_.size()) items_[count_++] = item;
  }

 private:
  std::array<T, 2> items_{};
  std::uint8_t count_ = 0;
};

// The Sun and one altitude over the date.
struct SunCrossings {
  Extended altitude = 0;  // of the Sun's centre, degrees
  SunLevelState state = SunLevelState::kBelowAllDay;
  AtMostTwo<ClockTime> rising;   // the Sun going up through the altitude
  AtMostTwo<ClockTime> setting;  // going down through it
};

struct SolarNoon {
  ClockTime time;
  Extended altitude = 0;  // the geometric altitude of the centre at the meridian, degrees
};

struct SunDay {
  LocalDay day;  // the date, when it begins and ends, and the clock's offsets
  SunPlace place;
  // False for a date the zone skipped: then nothing below is set.
  bool exists = false;
  std::chrono::seconds offsetAtStart{0};            // the clock's offset as the date begins
  std::chrono::seconds offsetAtEnd{0};              // and in its last second
  std::array<SunCrossings, kSunLevelCount> levels;  // indexed by SunLevel
  // The Sun's upper transits on the date: one, or none or two on a date far from its zone's
  // meridian or of 23 or 25 hours.
  AtMostTwo<SolarNoon> noons;
  // How long the Sun's upper limb is above the horizon (the sunrise altitude) during the date:
  // sunset minus sunrise on an ordinary date, the date's whole length when it stays above.
  std::chrono::seconds dayLength{0};

  const SunCrossings& level(SunLevel which) const {
    return levels[static_cast<std::size_t>(which)];
  }
};

// One crossing of a level on a date: when, and whether the Sun goes up through it.
struct LevelCrossing {
  std::chrono::sys_seconds instant{};
  bool rising = false;
};

// Walks the crossings of one level on a date, in time order, and calls `stretch(from, to)` for
// each stretch of the date in which the Sun stands above the level: `from` the crossing up it
// begins with, or null for the date's first instant; `to` the crossing down it ends with, or
// null for the date's end. The date begins above the level when its first crossing goes down,
// or, without crossings, when `aboveAllDay`. A crossing up opens a stretch where none is open,
// a crossing down closes the open one. The day's length and the year picture both walk so.
template <class Stretch>
void ForEachStretchAbove(std::span<const LevelCrossing> crossings, bool aboveAllDay,
                         Stretch&& stretch) {
  bool above = crossings.empty() ? aboveAllDay : !crossings.front().rising;
  const LevelCrossing* from = nullptr;
  for (const LevelCrossing& crossing : crossings) {
    if (crossing.rising == above) continue;
    if (above) stretch(from, &crossing);
    from = &crossing;
    above = crossing.rising;
  }
  if (above) stretch(from, static_cast<const LevelCrossing*>(nullptr));
}

// The Sun's events over `day` at `place`, with the chosen altitude `userAltitude` (degrees)
// for SunLevel::kUser. The place's latitude must lie within -90 to 90 and the longitude within
// -180 to 180, the altitude within -90 to 90, the date in kFirstSunYear to kLastSunYear; the
// calculation raises std::invalid_argument otherwise, and nothing for values within them.
// Each crossing is found to a small fraction of a second of the theory's time and rounded to
// the second.
SunDay SolveSunDay(const LocalDay& day, SunPlace place, Extended userAltitude);

// The same as SolveSunDay, the Sun's place computed afresh by the full theory at every step
// of every iteration. SolveSunDay takes the place from three positions over the date instead
// (interpolated), which is much quicker; this is the general path it is held against.
SunDay SolveSunDayWithFullTheory(const LocalDay& day, SunPlace place, Extended userAltitude);

// Each date of a year in turn, as SolveSunDay solves it. The same limits and failures.
std::vector<SunDay> SolveSunYear(const ClockZone& zone, std::chrono::year year, SunPlace place,
                                 Extended userAltitude);

// The geometric altitude of the Sun's centre at an instant, in degrees (no refraction), by the
// full theory. Raises nothing.
Extended SunAltitudeAt(std::chrono::sys_seconds instant, SunPlace place);

struct SunCurvePoint {
  std::chrono::sys_seconds instant{};
  // The clock's reading, seconds after the date's midnight: it jumps where the zone's offset
  // changes, and is 86400 at the date's end.
  std::chrono::seconds clock{0};
  Extended altitude = 0;  // geometric, of the centre, degrees
};

// The Sun's altitude over the date, from its first instant every `step` of UT and at its end.
// Empty for a skipped date. `step` must be at least one second; raises std::invalid_argument
// otherwise.
std::vector<SunCurvePoint> SunDayCurve(const LocalDay& day, SunPlace place,
                                       std::chrono::seconds step);

}  // namespace velunor
