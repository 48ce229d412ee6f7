#include "calc/sun_day.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/clock_zone.h"

namespace velunor {
namespace {

// The altitude h the cases solve for unless they say otherwise: the report's default.
constexpr Extended kH = -0.85L;

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;
using std::chrono::year;
using std::chrono::year_month_day;

year_month_day Date(int y, unsigned m, unsigned d) {
  return year_month_day{year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

ClockZone Zone(const char* name) {
  const std::optional<ClockZone> zone = ClockZone::Find(name);
  if (!zone) throw std::runtime_error(std::string("no zone ") + name);
  return *zone;
}

SunDay Solve(const char* zone, year_month_day date, SunPlace place, Extended userAltitude = kH) {
  return SolveSunDay(Zone(zone).Day(date), place, userAltitude);
}

// "06:45:45+02:00": the clock's reading and offset, as the tests state the expected times.
std::string ClockText(const ClockTime& time) {
  const long long s = time.timeOfDay.count();
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return text + OffsetText(time.offset);
}

long long Seconds(const std::string& clock) {
  return std::stoll(clock.substr(0, 2)) * 3600 + std::stoll(clock.substr(3, 2)) * 60 +
         std::stoll(clock.substr(6, 2));
}

// Sunrise, sunset and the two ends of civil, nautical and astronomical twilight as PyEphem
// 4.1.4 gives them (upper limb at -34' without refraction for the sun, the centre for the
// twilights; zone offsets from Python's zoneinfo on the same tz files).
struct EphemerisDay {
  const char* zone;
  year_month_day date;
  SunPlace place;
  // Rising then setting for sunrise, civil, nautical, astronomical.
  std::array<const char*, 8> times;
};

const EphemerisDay kEphemerisDays[] = {
    // The spring change: the clock jumps from 02:00 to 03:00, a 23-hour date.
    {"Europe/Prague",
     Date(2026, 3, 29),
     {50.0875L, 14.4214L},
     {"06:45:45+02:00", "19:29:20+02:00", "06:13:09+02:00", "20:02:04+02:00", "05:34:11+02:00",
      "20:41:14+02:00", "04:53:05+02:00", "21:22:37+02:00"}},
    // The autumn change: 25 hours, and astronomical twilight ends before 03:00 comes twice.
    {"Europe/Prague",
     Date(2026, 10, 25),
     {50.0875L, 14.4214L},
     {"06:40:23+01:00", "16:51:39+01:00", "06:07:01+01:00", "17:24:59+01:00", "05:29:10+01:00",
      "18:02:46+01:00", "04:51:41+01:00", "18:40:10+01:00"}},
    // A half-hour zone on both of its change days.
    {"America/St_Johns",
     Date(2026, 3, 8),
     {47.5615L, -52.7126L},
     {"07:27:44-02:30", "18:56:09-02:30", "06:57:06-02:30", "19:26:51-02:30", "06:21:31-02:30",
      "20:02:32-02:30", "05:45:29-02:30", "20:38:41-02:30"}},
    {"America/St_Johns",
     Date(2026, 11, 1),
     {47.5615L, -52.7126L},
     {"06:44:50-03:30", "16:43:22-03:30", "06:12:37-03:30", "17:15:33-03:30", "05:36:15-03:30",
      "17:51:53-03:30", "05:00:29-03:30", "18:27:36-03:30"}},
    {"Asia/Kolkata",
     Date(2026, 6, 21),
     {28.6139L, 77.2090L},
     {"05:23:55+05:30", "19:21:57+05:30", "04:56:56+05:30", "19:48:56+05:30", "04:24:17+05:30",
      "20:21:34+05:30", "03:49:33+05:30", "20:56:18+05:30"}},
    // A 45-minute zone in its summer time, east of the date line.
    {"Pacific/Chatham",
     Date(2026, 12, 15),
     {-43.95L, -176.56L},
     {"05:42:35+13:45", "21:09:48+13:45", "05:06:27+13:45", "21:45:59+13:45", "04:19:03+13:45",
      "22:33:28+13:45", "03:18:58+13:45", "23:33:46+13:45"}},
    // Samoa before and after it moved across the date line (it skipped 2011-12-30).
    {"Pacific/Apia",
     Date(2011, 12, 29),
     {-13.83L, -171.76L},
     {"07:00:59-10:00", "19:57:15-10:00", "06:37:32-10:00", "20:20:42-10:00", "06:09:50-10:00",
      "20:48:23-10:00", "05:41:31-10:00", "21:16:40-10:00"}},
    {"Pacific/Apia",
     Date(2011, 12, 31),
     {-13.83L, -171.76L},
     {"07:01:33+14:00", "19:57:39+14:00", "06:38:06+14:00", "20:21:05+14:00", "06:10:25+14:00",
      "20:48:45+14:00", "05:42:08+14:00", "21:17:01+14:00"}},
    // The spring change of 2040, beyond the transitions the tz files spell out.
    {"Europe/Prague",
     Date(2040, 3, 25),
     {50.0875L, 14.4214L},
     {"06:53:10+02:00", "19:23:59+02:00", "06:20:44+02:00", "19:56:32+02:00", "05:42:10+02:00",
      "20:35:16+02:00", "05:01:47+02:00", "21:15:54+02:00"}},
};

TEST(SunDay, EventsAgreeWithAnIndependentEphemerisInClockTime) {
  for (const EphemerisDay& expected : kEphemerisDays) {
    SCOPED_TRACE(std::string(expected.zone) + " " +
                 std::to_string(static_cast<int>(expected.date.year())) + "-" +
                 std::to_string(static_cast<unsigned>(expected.date.month())) + "-" +
                 std::to_string(static_cast<unsigned>(expected.date.day())));
    const SunDay day = Solve(expected.zone, expected.date, expected.place);
    ASSERT_TRUE(day.exists);
    for (std::size_t level = 0; level < 4; ++level) {
      const SunCrossings& crossings = day.levels[level];
      ASSERT_EQ(crossings.state, SunLevelState::kCrosses) << level;
      ASSERT_EQ(crossings.rising.size(), 1u) << level;
      ASSERT_EQ(crossings.setting.size(), 1u) << level;
      for (const auto& [time, text] :
           {std::pair{crossings.rising[0], expected.times[2 * level]},
            std::pair{crossings.setting[0], expected.times[2 * level + 1]}}) {
        const std::string clock = ClockText(time);
        // The offset must be the same; the time within the theory's few seconds.
        EXPECT_EQ(clock.substr(8), std::string(text).substr(8)) << level;
        EXPECT_NEAR(Seconds(clock), Seconds(text), 5) << level << " " << clock << " " << text;
      }
    }
  }
}

TEST(SunDay, PragueInDecemberAsTheAlmanacHasIt) {
  // PyEphem: sunrise 07:54:31, transit 11:57:25, sunset 16:00:12.
  const SunDay day = Solve("Europe/Prague", Date(2026, 12, 15), {50.0875L, 14.4214L});
  ASSERT_EQ(day.noons.size(), 1u);
  EXPECT_NEAR(day.noons[0].time.timeOfDay.count(), Seconds("11:57:25"), 2);
  // At the meridian the Sun stands 90 - latitude + declination (-23.27) high.
  EXPECT_NEAR(day.noons[0].altitude, 90 - 50.0875 - 23.2726, 0.01);
  EXPECT_NEAR(day.dayLength.count(), Seconds("16:00:12") - Seconds("07:54:31"), 4);
  // The chosen altitude -0.85 lies just below the sunrise altitude -0.833.
  const SunCrossings& user = day.level(SunLevel::kUser);
  EXPECT_EQ(user.altitude, -0.85L);
  ASSERT_EQ(user.rising.size(), 1u);
  EXPECT_LT(user.rising[0].instant, day.level(SunLevel::kSunrise).rising[0].instant);
}

TEST(SunDay, DaylightSavingDatesLastTheirClockHours) {
  const struct {
    const char* zone;
    year_month_day date;
    hours length;
    seconds before;
    seconds after;
  } kCases[] = {
      {"Europe/Prague", Date(2026, 3, 29), hours{23}, hours{1}, hours{2}},
      {"Europe/Prague", Date(2026, 10, 25), hours{25}, hours{2}, hours{1}},
      {"America/St_Johns", Date(2026, 11, 1), hours{25}, -minutes{150}, -minutes{210}},
      {"Pacific/Chatham", Date(2026, 9, 27), hours{23}, minutes{765}, minutes{825}},
      {"Europe/Prague", Date(2199, 10, 27), hours{25}, hours{2}, hours{1}},
      {"Asia/Kolkata", Date(2026, 3, 29), hours{24}, minutes{330}, minutes{330}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.zone);
    const SunDay day = Solve(c.zone, c.date, {45, 0});
    EXPECT_EQ(day.day.end() - day.day.begin(), c.length);
    EXPECT_EQ(day.offsetAtStart, c.before);
    EXPECT_EQ(day.offsetAtEnd, c.after);
  }
}

TEST(SunDay, ADateTheZoneSkippedHasNoEvents) {
  const SunDay day = Solve("Pacific/Apia", Date(2011, 12, 30), {-13.83L, -171.76L});
  EXPECT_FALSE(day.exists);
  EXPECT_TRUE(day.noons.empty());
  EXPECT_TRUE(SunDayCurve(day.day, day.place, minutes{10}).empty());
}

TEST(SunDay, StatesOfPolarDayAndNight) {
  const SunPlace tromso{69.6492L, 18.9553L};
  // PyEphem: on 21 June every level is always up; on 21 December the Sun never rises but
  // civil twilight comes 09:31:15 to 13:53:09.
  const SunDay summer = Solve("Europe/Oslo", Date(2026, 6, 21), tromso);
  for (const SunCrossings& level : summer.levels) {
    EXPECT_EQ(level.state, SunLevelState::kAboveAllDay) << static_cast<double>(level.altitude);
    EXPECT_TRUE(level.rising.empty());
    EXPECT_TRUE(level.setting.empty());
  }
  EXPECT_EQ(summer.dayLength, hours{24});

  const SunDay winter = Solve("Europe/Oslo", Date(2026, 12, 21), tromso);
  EXPECT_EQ(winter.level(SunLevel::kSunrise).state, SunLevelState::kBelowAllDay);
  EXPECT_EQ(winter.level(SunLevel::kUser).state, SunLevelState::kBelowAllDay);
  EXPECT_EQ(winter.dayLength, seconds{0});
  ASSERT_EQ(winter.level(SunLevel::kCivil).rising.size(), 1u);
  EXPECT_NEAR(winter.level(SunLevel::kCivil).rising[0].timeOfDay.count(), Seconds("09:31:15"), 5);
  ASSERT_EQ(winter.noons.size(), 1u);
  EXPECT_LT(winter.noons[0].altitude, kSunriseAltitude);

  // At the pole itself the Sun only drifts with its declination: below the horizon all of
  // 1 March, above it all of 1 April, rising once on the day of the equinox.
  const SunPlace pole{90, 0};
  EXPECT_EQ(Solve("UTC", Date(2026, 3, 1), pole).level(SunLevel::kSunrise).state,
            SunLevelState::kBelowAllDay);
  EXPECT_EQ(Solve("UTC", Date(2026, 4, 1), pole).level(SunLevel::kSunrise).state,
            SunLevelState::kAboveAllDay);
  int risings = 0;
  for (unsigned d = 15; d <= 22; ++d) {
    const SunDay day = Solve("UTC", Date(2026, 3, d), pole);
    risings += static_cast<int>(day.level(SunLevel::kSunrise).rising.size());
    EXPECT_TRUE(day.level(SunLevel::kSunrise).setting.empty());
  }
  EXPECT_EQ(risings, 1);
}

// With a clock six hours behind the meridian's, sunrise at 65 N falls near midnight; in spring
// it comes some minutes earlier each day, so one date holds two sunrises, and in autumn,
// later each day, one date holds none. Each stays on its own date.
TEST(SunDay, EventsNearMidnightStayOnTheirDate) {
  const SunPlace place{65, 0};
  const ClockZone zone = Zone("-06:00");
  int twice = 0;
  int never = 0;
  for (const SunDay& day : SolveSunYear(zone, year{2026}, place, kH)) {
    const SunCrossings& sunrise = day.level(SunLevel::kSunrise);
    const sys_days midnight{day.day.date()};
    for (const ClockTime& time : sunrise.rising.items()) {
      EXPECT_GE(time.instant + time.offset, midnight);
      EXPECT_LT(time.instant + time.offset, midnight + days{1});
    }
    if (sunrise.rising.size() == 2) {
      ++twice;
      EXPECT_LT(sunrise.rising[0].timeOfDay, minutes{30});
      EXPECT_GT(sunrise.rising[1].timeOfDay, hours{23} + minutes{30});
    }
    if (sunrise.state == SunLevelState::kCrosses && sunrise.rising.empty()) {
      ++never;
      EXPECT_EQ(sunrise.setting.size(), 1u);
    }
  }
  EXPECT_GE(twice, 1);
  EXPECT_GE(never, 1);
}

// Where a zone's clock goes back across midnight, it reads a date, the date before again,
// then the first once more: Goose Bay ended daylight saving at 00:01 (back to 23:01) in 1987,
// Sitka went back a whole day in 1867. Over a run of such dates, every crossing of the
// horizon is the event of exactly one date, a clock time on that date, and the dates' stretches
// add up to the whole run.
TEST(SunDay, AClockGoneBackAcrossMidnightGivesEachEventOneDate) {
  const struct {
    const char* zone;
    SunPlace place;
    year_month_day first;
    int dates;
  } kCases[] = {
      {"America/Goose_Bay", {65, -174}, Date(1987, 10, 24), 3},
      {"America/Goose_Bay", {53.3L, -60.4L}, Date(1987, 10, 24), 3},
      {"America/Sitka", {57.05L, -135.33L}, Date(1867, 10, 17), 4},
      {"America/Sitka", {57.05L, 135}, Date(1867, 10, 17), 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.zone) + " " +
                 std::to_string(static_cast<double>(c.place.longitude)));
    const ClockZone zone = Zone(c.zone);
    std::vector<sys_seconds> events;
    seconds stretches{0};
    sys_seconds from = sys_seconds::max();
    sys_seconds until = sys_seconds::min();
    for (int i = 0; i < c.dates; ++i) {
      const sys_days date = sys_days{c.first} + days{i};
      const SunDay day = SolveSunDay(zone.Day(year_month_day{date}), c.place, kH);
      from = std::min(from, day.day.begin());
      until = std::max(until, day.day.end());
      stretches += day.day.length();
      const SunCrossings& horizon = day.level(SunLevel::kSunrise);
      for (const auto* times : {&horizon.rising, &horizon.setting}) {
        for (const ClockTime& time : times->items()) {
          EXPECT_GE(time.timeOfDay, seconds{0});
          EXPECT_LT(time.timeOfDay, days{1});
          EXPECT_EQ(std::chrono::floor<days>(time.instant + time.offset), date);
          events.push_back(time.instant);
        }
      }
      for (const SolarNoon& noon : day.noons.items()) {
        EXPECT_GE(noon.time.timeOfDay, seconds{0});
        EXPECT_LT(noon.time.timeOfDay, days{1});
      }
    }
    EXPECT_EQ(stretches, until - from);
    // The crossings of the horizon over the whole run, by the altitude minute by minute.
    int crossings = 0;
    bool above = SunAltitudeAt(from, c.place) > kSunriseAltitude;
    for (sys_seconds at = from + minutes{1}; at < until; at += minutes{1}) {
      const bool now = SunAltitudeAt(at, c.place) > kSunriseAltitude;
      if (now != above) ++crossings;
      above = now;
    }
    EXPECT_EQ(static_cast<int>(events.size()), crossings);
    std::sort(events.begin(), events.end());
    EXPECT_EQ(std::adjacent_find(events.begin(), events.end()), events.end());
  }
}

TEST(SunDay, YearTableShowsTheDaylightSavingSteps) {
  const std::vector<SunDay> days =
      SolveSunYear(Zone("Europe/Prague"), year{2026}, {50.0875L, 14.4214L}, kH);
  ASSERT_EQ(days.size(), 365u);
  std::vector<std::string> changes;
  for (const SunDay& day : days) {
    if (day.offsetAtStart != day.offsetAtEnd) {
      changes.push_back(std::to_string(static_cast<unsigned>(day.day.date().month())) + "-" +
                        std::to_string(static_cast<unsigned>(day.day.date().day())));
    }
  }
  EXPECT_THAT(changes, testing::ElementsAre("3-29", "10-25"));
  EXPECT_EQ(SolveSunYear(Zone("UTC"), year{2028}, {0, 0}, 0).size(), 366u);
}

TEST(SunDay, CurveFollowsTheClockAndMeetsTheEvents) {
  const ClockZone prague = Zone("Europe/Prague");
  const SunPlace place{50.0875L, 14.4214L};
  const LocalDay date = prague.Day(Date(2026, 3, 29));
  const std::vector<SunCurvePoint> curve = SunDayCurve(date, place, minutes{10});
  ASSERT_EQ(curve.size(), 23u * 6 + 1);
  EXPECT_EQ(curve.front().clock, seconds{0});
  EXPECT_EQ(curve.back().clock, hours{24});
  // The clock jumps from 02:00 to 03:00: 01:50 is followed by 03:00.
  EXPECT_EQ(curve[11].clock, hours{1} + minutes{50});
  EXPECT_EQ(curve[12].clock, hours{3});

  const SunDay day = SolveSunDay(date, place, kH);
  EXPECT_NEAR(SunAltitudeAt(day.level(SunLevel::kCivil).rising[0].instant, place), -6, 0.01);
  EXPECT_NEAR(SunAltitudeAt(day.noons[0].time.instant, place), day.noons[0].altitude, 0.001);
  EXPECT_THROW(SunDayCurve(date, place, seconds{0}), std::invalid_argument);
}

TEST(SunDay, InputsOutsideTheirRangesAreRefused) {
  const LocalDay date = Zone("UTC").Day(Date(2026, 6, 1));
  EXPECT_THROW(SolveSunDay(date, {90.001L, 0}, 0), std::invalid_argument);
  EXPECT_THROW(SolveSunDay(date, {0, -180.5L}, 0), std::invalid_argument);
  EXPECT_THROW(SolveSunDay(date, {0, 0}, 91), std::invalid_argument);
  EXPECT_THROW(SolveSunDay(date, {std::nanl(""), 0}, 0), std::invalid_argument);
  EXPECT_THROW(SolveSunDay(Zone("UTC").Day(Date(1799, 12, 31)), {0, 0}, 0), std::invalid_argument);
  EXPECT_THROW(SolveSunDay(Zone("UTC").Day(Date(2201, 1, 1)), {0, 0}, 0), std::invalid_argument);
  EXPECT_NO_THROW(SolveSunDay(Zone("UTC").Day(Date(1800, 1, 1)), {-90, -180}, -90));
  EXPECT_NO_THROW(SolveSunDay(Zone("UTC").Day(Date(2200, 12, 31)), {90, 180}, 90));
}

TEST(ClockZone, FindsNamesOffsetsAndUtcOnly) {
  const struct {
    const char* text;
    const char* name;  // nullptr: not a zone
  } kCases[] = {
      {"Europe/Prague", "Europe/Prague"},
      {"US/Eastern", "US/Eastern"},
      {"UTC", "UTC"},
      {"+01:00", "+01:00"},
      {"-0330", "-03:30"},
      {"+05", "+05:00"},
      {"+14:00", "+14:00"},
      {"+14:01", nullptr},
      {"+15:00", nullptr},
      {"+01:60", nullptr},
      {"+1:00", nullptr},
      {"01:00", nullptr},
      {"Mars/Olympus", nullptr},
      {"europe/prague", nullptr},
      {"../../etc/passwd", nullptr},
      {"Europe/../Europe/Prague", nullptr},
      {"Europe//Prague", nullptr},
      {"/usr/share/zoneinfo/Europe/Prague", nullptr},
      {"posix/Europe/Prague", nullptr},
      {"right/Europe/Prague", nullptr},
      {"localtime", nullptr},
      {"posixrules", nullptr},
      {"Factory", nullptr},
      {"zone1970.tab", nullptr},
      {"CET-1CEST,M3.5.0,M10.5.0/3", nullptr},
      {"Europe/Prague ", nullptr},
      {"", nullptr},
  };
  for (const auto& c : kCases) {
    const std::optional<ClockZone> zone = ClockZone::Find(c.text);
    if (c.name == nullptr) {
      EXPECT_FALSE(zone) << c.text;
    } else {
      ASSERT_TRUE(zone) << c.text;
      EXPECT_EQ(zone->name(), c.name);
    }
  }
  const std::vector<std::string> names = ClockZone::Names();
  EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "Pacific/Chatham"));
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// A batch finds its zones through a cache of the last names asked for: it must answer as
// Find does, for names it keeps, names it has given up and asks for again, and unknown names.
TEST(ClockZone, CacheAnswersAsFindDoes) {
  std::vector<std::string> names = {"Mars/Olympus", "+15:00", "", "-0330", "+05", "UTC"};
  const std::vector<std::string> all = ClockZone::Names();
  for (std::size_t i = 0; i < all.size() && names.size() < 40; i += 13) names.push_back(all[i]);
  std::mt19937_64 random(21);
  // Mostly a few names in turn, as a batch gives them, sometimes any of the forty: more names
  // than the cache keeps, so that it gives some up and finds them again.
  std::uniform_int_distribution<std::size_t> few(0, 7);
  std::uniform_int_distribution<std::size_t> any(0, names.size() - 1);
  ClockZoneCache cache;
  const sys_days date{Date(2026, 3, 29)};
  for (int i = 0; i < 5000; ++i) {
    const std::string& name = names[i % 4 == 0 ? any(random) : few(random)];
    const ClockZone* cached = cache.Find(name);
    const std::optional<ClockZone> found = ClockZone::Find(name);
    ASSERT_EQ(cached != nullptr, found.has_value()) << name;
    if (!found) continue;
    EXPECT_EQ(cached->name(), found->name());
    const LocalDay a = cached->Day(year_month_day{date});
    const LocalDay b = found->Day(year_month_day{date});
    EXPECT_EQ(a.begin(), b.begin()) << name;
    EXPECT_EQ(a.end(), b.end()) << name;
    EXPECT_EQ(a.OffsetAt(a.end() - hours{1}), b.OffsetAt(b.end() - hours{1})) << name;
  }
}

TEST(ClockZone, OffsetsAfter2037FollowTheZonesRules) {
  const ClockZone prague = Zone("Europe/Prague");
  const struct {
    year_month_day date;
    seconds offset;
  } kCases[] = {
      {Date(2037, 7, 1), hours{2}},  {Date(2038, 7, 1), hours{2}},  {Date(2038, 1, 20), hours{1}},
      {Date(2100, 7, 1), hours{2}},  {Date(2200, 7, 1), hours{2}},  {Date(2200, 12, 1), hours{1}},
      {Date(2045, 3, 26), hours{2}}, {Date(2045, 3, 25), hours{1}},
  };
  for (const auto& c : kCases) {
    const LocalDay day = prague.Day(c.date);
    EXPECT_EQ(day.OffsetAt(day.end() - seconds{1}), c.offset)
        << static_cast<int>(c.date.year()) << "-" << static_cast<unsigned>(c.date.month());
  }
  // Zones whose rules changed lately, where a year of the same calendar before 2038 gives the
  // wrong offsets, and Casablanca's and Gaza's Ramadan changes, written out only to 2087: as
  // Python's zoneinfo gives them.
  const struct {
    const char* zone;
    year_month_day date;
    seconds offset;
  } kRecentRules[] = {
      {"America/Nuuk", Date(2040, 1, 15), -hours{2}},
      {"America/Scoresbysund", Date(2040, 1, 15), -hours{2}},
      {"Africa/Casablanca", Date(2088, 2, 4), hours{1}},
      {"Asia/Gaza", Date(2090, 10, 5), hours{3}},
      {"Pacific/Norfolk", Date(2040, 1, 2), hours{12}},
  };
  for (const auto& c : kRecentRules) {
    const LocalDay day = Zone(c.zone).Day(c.date);
    EXPECT_EQ(day.OffsetAt(day.begin() + hours{12}), c.offset) << c.zone;
  }
  EXPECT_EQ(OffsetText(seconds{3464}), "+00:57:44");
  EXPECT_EQ(OffsetText(-minutes{570}), "-09:30");
}

// SolveSunDay takes the Sun's place from two positions of the theory; the full theory at every
// step must give the same events to the second and the same states, over places and dates of
// every kind.
TEST(SunDay, QuickPathAgreesWithTheFullTheory) {
  std::mt19937_64 random(20261215);
  const char* const kZones[] = {
      "UTC",    "Europe/Prague", "Asia/Kolkata", "Pacific/Chatham", "America/St_Johns",
      "+14:00", "-11:00"};
  std::uniform_real_distribution<double> latitude(-90, 90);
  std::uniform_real_distribution<double> longitude(-180, 180);
  std::uniform_real_distribution<double> altitude(-20, 60);
  std::uniform_int_distribution<int> dayNumber(
      (sys_days{Date(1800, 1, 1)}).time_since_epoch().count(),
      (sys_days{Date(2200, 12, 31)}).time_since_epoch().count());
  std::uniform_int_distribution<std::size_t> zoneIndex(0, std::size(kZones) - 1);
  for (int i = 0; i < 3000; ++i) {
    const SunPlace place{latitude(random), longitude(random)};
    const year_month_day date{sys_days{days{dayNumber(random)}}};
    const LocalDay day = Zone(kZones[zoneIndex(random)]).Day(date);
    const Extended user = altitude(random);
    const SunDay quick = SolveSunDay(day, place, user);
    const SunDay full = SolveSunDayWithFullTheory(day, place, user);
    SCOPED_TRACE(testing::Message() << static_cast<double>(place.latitude) << " "
                                    << static_cast<double>(place.longitude) << " day "
                                    << sys_days{date}.time_since_epoch().count());
    ASSERT_EQ(quick.noons.size(), full.noons.size());
    for (std::size_t n = 0; n < quick.noons.size(); ++n) {
      EXPECT_LE(std::abs((quick.noons[n].time.instant - full.noons[n].time.instant).count()), 1);
      EXPECT_NEAR(quick.noons[n].altitude, full.noons[n].altitude, 1e-5);
    }
    for (std::size_t l = 0; l < kSunLevelCount; ++l) {
      const SunCrossings& q = quick.levels[l];
      const SunCrossings& f = full.levels[l];
      ASSERT_EQ(q.state, f.state) << l;
      ASSERT_EQ(q.rising.size(), f.rising.size()) << l;
      ASSERT_EQ(q.setting.size(), f.setting.size()) << l;
      for (std::size_t k = 0; k < q.rising.size(); ++k) {
        EXPECT_LE(std::abs((q.rising[k].instant - f.rising[k].instant).count()), 1) << l;
      }
      for (std::size_t k = 0; k < q.setting.size(); ++k) {
        EXPECT_LE(std::abs((q.setting[k].instant - f.setting[k].instant).count()), 1) << l;
      }
    }
    EXPECT_LE(std::abs((quick.dayLength - full.dayLength).count()), 2);
  }
}

}  // namespace
}  // namespace velunor
