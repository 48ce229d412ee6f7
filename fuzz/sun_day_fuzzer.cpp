// The quick path of the Sun's events (the theory interpolated over the date) against the full
// theory at every step, on place-days shaped as users give them: a date of 1800-2200, a
// latitude and a longitude anywhere (their ends included), a zone of every kind (daylight
// saving, half-hour and 45-minute offsets, across the date line, fixed offsets) and h from
// -20 to 60 degrees. The same noons within a second, the same states and the same crossings of
// each kind, each within a second or, where the Sun's altitude changes so slowly that a second
// is less than the interpolation's 2e-5 degrees (near the poles), within the time the Sun takes
// for 2e-5 degrees there; but an event within a second of the date's start or end may fall on
// either side of it.
//
// Input: 3 bytes of date, 3 of latitude, 3 of longitude, 1 of zone, 2 of h (big-endian; a
// shorter input is padded with zeros). The largest byte values give the ranges' ends.

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "calc/clock_zone.h"
#include "calc/sun_day.h"
#include "check.h"

namespace {

using velunor::Extended;

constexpr std::array<const char*, 12> kZones = {"UTC",
                                                "Europe/Prague",
                                                "Asia/Kolkata",
                                                "Pacific/Chatham",
                                                "America/St_Johns",
                                                "Pacific/Apia",
                                                "Australia/Lord_Howe",
                                                "Antarctica/Troll",
                                                "America/Goose_Bay",
                                                "America/Sitka",
                                                "+14:00",
                                                "-09:30"};

std::uint32_t Take(const std::uint8_t* data, std::size_t size, std::size_t& at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | (at < size ? data[at++] : 0);
  return value;
}

// value / max of [low, high], the ends reached exactly.
Extended Scaled(std::uint32_t value, std::uint32_t max, Extended low, Extended high) {
  return low + (high - low) * static_cast<Extended>(value) / static_cast<Extended>(max);
}

long long Seconds(std::chrono::sys_seconds a, std::chrono::sys_seconds b) {
  return std::llabs((a - b).count());
}

// Whether a crossing of the quick path lies within a second of the full theory's, or within
// the time the Sun's altitude takes there to change by kAltitudeTolerance.
constexpr Extended kAltitudeTolerance = 2e-5L;
bool Agree(const velunor::ClockTime& quick, const velunor::ClockTime& full,
           velunor::SunPlace place) {
  const long long apart = Seconds(quick.instant, full.instant);
  if (apart <= 1) return true;
  const std::chrono::seconds half{30};
  const Extended ratePerSecond = std::fabs(velunor::SunAltitudeAt(full.instant + half, place) -
                                           velunor::SunAltitudeAt(full.instant - half, place)) /
                                 60;
  return (static_cast<Extended>(apart) - 1) * ratePerSecond <= kAltitudeTolerance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  const std::chrono::sys_days first{std::chrono::year{1800} / 1 / 1};
  const std::chrono::sys_days last{std::chrono::year{2200} / 12 / 31};
  const auto span = static_cast<std::uint32_t>((last - first).count());
  const std::chrono::year_month_day date{first +
                                         std::chrono::days{Take(data, size, at, 3) % (span + 1)}};
  const velunor::SunPlace place{Scaled(Take(data, size, at, 3), 0xFFFFFF, -90, 90),
                                Scaled(Take(data, size, at, 3), 0xFFFFFF, -180, 180)};
  const char* zoneName = kZones[Take(data, size, at, 1) % kZones.size()];
  const Extended altitude = Scaled(Take(data, size, at, 2), 0xFFFF, -20, 60);

  const std::optional<velunor::ClockZone> zone = velunor::ClockZone::Find(zoneName);
  fuzzcheck::Require(zone.has_value(), std::string("no zone ") + zoneName);
  const velunor::LocalDay day = zone->Day(date);
  const velunor::SunDay quick = velunor::SolveSunDay(day, place, altitude);
  const velunor::SunDay full = velunor::SolveSunDayWithFullTheory(day, place, altitude);

  const std::string context =
      std::string(" (") + zoneName + ", day " +
      std::to_string(std::chrono::sys_days{date}.time_since_epoch().count()) + ", " +
      fuzzcheck::Show(place.latitude) + " " + fuzzcheck::Show(place.longitude) + ", h " +
      fuzzcheck::Show(altitude) + ")";
  fuzzcheck::Require(quick.exists == full.exists, "another existence" + context);
  // A crossing within a second of the start or end of one of the date's stretches may fall on
  // either side of it in the two paths; every other crossing must be in both, agreeing.
  const auto atEdge = [&day](const velunor::ClockTime& time) {
    for (const velunor::ClockStretch& stretch : day.stretches()) {
      if (Seconds(time.instant, stretch.from) <= 1 || Seconds(time.instant, stretch.until) <= 1) {
        return true;
      }
    }
    return false;
  };
  const auto matched = [&](const velunor::AtMostTwo<velunor::ClockTime>& mine,
                           const velunor::AtMostTwo<velunor::ClockTime>& theirs) {
    for (const velunor::ClockTime& time : mine.items()) {
      bool found = atEdge(time);
      for (const velunor::ClockTime& other : theirs.items())
        found = found || Agree(time, other, place);
      if (!found) return false;
    }
    return true;
  };
  const auto noonsMatched = [&](const velunor::SunDay& mine, const velunor::SunDay& theirs) {
    for (const velunor::SolarNoon& noon : mine.noons.items()) {
      bool found = atEdge(noon.time);
      for (const velunor::SolarNoon& other : theirs.noons.items()) {
        found = found || Seconds(noon.time.instant, other.time.instant) <= 1;
      }
      if (!found) return false;
    }
    return true;
  };
  fuzzcheck::Require(noonsMatched(quick, full) && noonsMatched(full, quick),
                     "other noons" + context);
  for (std::size_t l = 0; l < velunor::kSunLevelCount; ++l) {
    const velunor::SunCrossings& q = quick.levels[l];
    const velunor::SunCrossings& f = full.levels[l];
    const std::string level = " at level " + std::to_string(l) + context;
    fuzzcheck::Require(matched(q.rising, f.rising) && matched(f.rising, q.rising),
                       "risings apart" + level);
    fuzzcheck::Require(matched(q.setting, f.setting) && matched(f.setting, q.setting),
                       "settings apart" + level);
    const bool edgeOnly =
        q.state == velunor::SunLevelState::kCrosses || f.state == velunor::SunLevelState::kCrosses;
    fuzzcheck::Require(q.state == f.state || edgeOnly, "another state" + level);
  }
  return 0;
}
