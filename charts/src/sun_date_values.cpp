#include "charts/sun_date_values.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <span>
#include <string>

#include "calc/sun_text.h"

namespace velunor::charts {
namespace {

using std::chrono::seconds;

// Whole clock hours are looked for minute by minute: an offset of the zone changes on a whole
// minute, and so the first instant of a clock hour is a whole minute after the date begins.
constexpr seconds kHourSearchStep{60};
constexpr double kSecondsPerHour = 3600;

double HoursBetween(std::chrono::sys_seconds from, std::chrono::sys_seconds to) {
  return static_cast<double>((to - from).count()) / kSecondsPerHour;
}

std::string TwoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The clock time to the minute, as almanacs give it: the nearest minute of the reading (never
// past 23:59, which would name the next date).
std::string ClockText(seconds timeOfDay) {
  // Adding half a minute before the division rounds to the nearest: 12:34:30 gives 12:35. 23:59:40
  // would give minute 1440 and is held at 1439.
  const long minutes = std::min<long>((timeOfDay.count() + 30) / 60, 23 * 60 + 59);
  return TwoDigits(minutes / 60) + ":" + TwoDigits(minutes % 60);
}

// Up to four decimals, without trailing zeros, and no sign (the hemisphere says it).
std::string DegreesOfPlaceText(double degrees) {
  return DegreesText(std::fabs(degrees), 4, DecimalZeros::kDropped) + "*";
}

std::string TitleOf(const SunDay& day, const std::string& zoneName) {
  const std::chrono::year_month_day date = day.day.date();
  const double latitude = static_cast<double>(day.place.latitude);
  const double longitude = static_cast<double>(day.place.longitude);
  return std::to_string(unsigned{date.day()}) + ". " + std::to_string(unsigned{date.month()}) +
         ". " + std::to_string(int{date.year()}) + ", " + DegreesOfPlaceText(latitude) +
         (latitude < 0 ? " j. š., " : " s. š., ") + DegreesOfPlaceText(longitude) +
         (longitude < 0 ? " z. d." : " v. d.") + " (" + zoneName + ")";
}

SunEventKind KindOf(SunLevel level) {
  switch (level) {
    case SunLevel::kSunrise:
      return SunEventKind::kSunriseSunset;
    case SunLevel::kCivil:
      return SunEventKind::kCivil;
    case SunLevel::kNautical:
      return SunEventKind::kNautical;
    case SunLevel::kAstronomical:
      return SunEventKind::kAstronomical;
    case SunLevel::kUser:
      return SunEventKind::kAltitudeH;
  }
  return SunEventKind::kAltitudeH;
}

SunClockDay ClockDayOf(const SunDay& solved, const std::vector<SunCurvePoint>& curve) {
  SunClockDay day;
  day.altitudeH = static_cast<double>(solved.level(SunLevel::kUser).altitude);
  const LocalDay& date = solved.day;
  // A date that does not exist carries h alone, with no hours, samples or events.
  if (!solved.exists) return day;
  day.length = HoursBetween(date.begin(), date.end());

  // A zero point for clock readings, not the instant at which the date begins.
  const std::chrono::sys_days midnight{date.date()};
  for (std::chrono::sys_seconds instant = date.begin(); instant < date.end();
       instant += kHourSearchStep) {
    // With an offset of two hours, the date begins two hours before this zero point, and the sum
    // gives a reading of 0.
    const seconds reading = instant + date.OffsetAt(instant) - midnight;
    if (reading.count() % 3600 != 0) continue;
    // The remainder of a negative number is negative in C++, so 24 is added and the remainder
    // taken again: -1 becomes 23.
    const long hour = ((reading.count() / 3600) % 24 + 24) % 24;
    day.hours.push_back({HoursBetween(date.begin(), instant), static_cast<int>(hour)});
  }

  for (const SunCurvePoint& point : curve) {
    day.sampleHours.push_back(HoursBetween(date.begin(), point.instant));
    day.sampleAltitudes.push_back(static_cast<double>(point.altitude));
  }

  for (std::size_t i = 0; i < kSunLevelCount; ++i) {
    const SunCrossings& level = solved.levels[i];
    // The index is cast straight to a level, so the array must follow the order of the
    // enumerators.
    const SunEventKind kind = KindOf(static_cast<SunLevel>(i));
    for (const auto* events : {&level.rising, &level.setting}) {
      for (const ClockTime& time : events->items()) {
        day.events.push_back({kind, HoursBetween(date.begin(), time.instant),
                              static_cast<double>(level.altitude), ClockText(time.timeOfDay)});
      }
    }
  }
  for (const SolarNoon& noon : solved.noons.items()) {
    day.events.push_back({SunEventKind::kNoon, HoursBetween(date.begin(), noon.time.instant),
                          static_cast<double>(noon.altitude), ClockText(noon.time.timeOfDay)});
  }
  // Events were gathered level by level; this puts them in the order of time. Events at the same
  // moment may come in either order.
  std::sort(day.events.begin(), day.events.end(),
            [](const SunDayEvent& a, const SunDayEvent& b) { return a.hours < b.hours; });
  return day;
}

}  // namespace

std::vector<ClockStretch> StretchesAbove(const SunCrossings& crossings) {
  // The crossings in time order, each with its clock reading in hours. The unused places hold
  // the latest instant and stay last, so that the whole array is sorted.
  std::array<std::pair<LevelCrossing, double>, 4> turns;
  turns.fill({{std::chrono::sys_seconds::max(), false}, 0});
  std::size_t count = 0;
  for (const bool rising : {true, false}) {
    for (const ClockTime& time : (rising ? crossings.rising : crossings.setting).items()) {
      turns[count++] = {{time.instant, rising},
                        static_cast<double>(time.timeOfDay.count()) / kSecondsPerHour};
    }
  }
  std::sort(turns.begin(), turns.end(),
            [](const auto& a, const auto& b) { return a.first.instant < b.first.instant; });
  std::array<LevelCrossing, 4> sorted;
  for (std::size_t i = 0; i < count; ++i) sorted[i] = turns[i].first;
  std::vector<ClockStretch> stretches;
  const auto clock = [&](const LevelCrossing* crossing, double edge) {
    return crossing != nullptr ? turns[static_cast<std::size_t>(crossing - sorted.data())].second
                               : edge;
  };
  ForEachStretchAbove(std::span<const LevelCrossing>(sorted.data(), count),
                      crossings.state == SunLevelState::kAboveAllDay,
                      [&](const LevelCrossing* from, const LevelCrossing* to) {
                        stretches.push_back({clock(from, 0), clock(to, 24)});
                      });
  return stretches;
}

SunDatePicture SunDatePictureOf(const SunDayAndYear& solved, const std::string& zoneName) {
  const SunDay& day = solved.day;
  SunDatePicture picture;
  picture.title = TitleOf(day, zoneName);
  picture.zone = zoneName;
  picture.day = ClockDayOf(day, solved.curve);

  const std::chrono::year_month_day date = day.day.date();
  picture.year.year = int{date.year()};
  // Counted from zero: 1 January is 0 and 1 February is 31.
  picture.year.dateIndex = static_cast<std::size_t>(
      (std::chrono::sys_days{date} - std::chrono::sys_days{date.year() / std::chrono::January / 1})
          .count());
  for (const SunDay& yearDay : solved.year) {
    // The entry is added before the test, so a date that does not exist still fills its slot and
    // dateIndex stays right for later dates.
    SunYearDay& shown = picture.year.days.emplace_back();
    if (!yearDay.exists) continue;
    for (std::size_t level = 0; level < kSunBandLevels.size(); ++level) {
      // Relies on the leading entries of levels standing in the order of the band levels.
      shown.above[level] = StretchesAbove(yearDay.levels[level]);
    }
  }
  return picture;
}

}  // namespace velunor::charts
