#include "calc/sun_day.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "degree_trig.h"

namespace velunor {

namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

using degree_trig::ArcCos;
using degree_trig::kRadiansPerDegree;
using degree_trig::SinCos;
using degree_trig::SinCosDeg;
using degree_trig::SinDeg;
using degree_trig::Wrap180;
// An iteration stops once its step is below this many days (about 1 ms).
constexpr Extended kTimeTolerance = 1e-8L;
constexpr int kMaxTransitSteps = 6;
constexpr int kMaxHourAngleSteps = 8;
// acos(c + d) = acos(c) - d / s - c d^2 / (2 s^3) + O(d^3), s = sin(acos(c)); the third-order
// term is at most |d|^3 (1 + 2c^2) / (6 s^5): for |d| below 1e-3 and s above 0.3, below 2e-7
// radians, some 3 ms of the Sun's turning.
constexpr Extended kSeriesCosineChange = 1e-3L;
constexpr Extended kSeriesMinSine = 0.3L;
// A crossing first estimated this many days outside the date is not sought further (see
// DaySolver::Crossing): from the drift of the declination over half a day, 0.2 degrees, and
// the hour angle's change with it, (tan(latitude) + tan(declination)) / sin(hour angle) at most
// 10.6 at latitudes within 70 degrees and sines above 0.3, the estimate is off by under 0.01.
constexpr Extended kFarOutside = 0.1L;
constexpr Extended kFarOutsideSinLatitude = 0.9396926207859083840L;  // sin 70 degrees
constexpr int kMaxCrossingSteps = 80;

constexpr std::array<Extended, kSunLevelCount - 1> kFixedAltitudes = {
    kSunriseAltitude, kCivilAltitude, kNauticalAltitude, kAstronomicalAltitude};

// The sines of kFixedAltitudes, the same for every date: worked out once, by the same sine as
// the user's altitude takes, and never changed.
const std::array<Extended, kSunLevelCount - 1>& FixedAltitudeSines() {
  static const std::array<Extended, kSunLevelCount - 1> sines = [] {
    std::array<Extended, kSunLevelCount - 1> result{};
    for (std::size_t i = 0; i < kFixedAltitudes.size(); ++i) {
      result[i] = SinCosDeg(kFixedAltitudes[i]).sin;
    }
    return result;
  }();
  return sines;
}

// What the events need of the Sun at an instant: the sine and cosine of its declination and
// how far its hour angle is ahead of the mean Sun's (the equation of time, degrees). The
// Sun's local hour angle is then 360 * days + equationOfTime + longitude, in degrees.
struct SunTrack {
  Extended sinDeclination;
  Extended cosDeclination;
  Extended equationOfTime;
};

// The general path: the full theory at every instant.
class FullTheory {
 public:
  SunTrack At(UtDays instant) const {
    const SunPosition position = SunPositionAt(instant);
    const SinCos declination = SinCosDeg(position.declination);
    return {declination.sin, declination.cos, position.equationOfTime};
  }
};

// The quick path: the sine of the declination and the equation of time by the cubic through
// their values and rates at two instants of the theory, a few days apart around the date.
// Their fourth derivatives are below 4e-8 (the sine) and 4e-6 degrees a day to the fourth, so
// over 3.5 days the cubic stays within 1e-6 degrees of the theory, a ten-thousandth of the
// theory's own accuracy; the rates' neglected drift adds less than 1e-5 degrees.
class InterpolatedTheory {
 public:
  InterpolatedTheory(UtDays from, UtDays to) : from_(from), span_(to - from) {
    const SunPosition first = SunPositionAt(from);
    const SunPosition last = SunPositionAt(to);
    const auto sineAndRate = [this](const SunPosition& position, std::size_t i) {
      const SinCos declination = SinCosDeg(position.declination);
      sinDeclination_[i] = declination.sin;
      sinDeclinationRate_[i] =
          declination.cos * position.declinationRate * kRadiansPerDegree * span_;
      equationOfTimeRate_[i] = position.equationOfTimeRate * span_;
    };
    sineAndRate(first, 0);
    sineAndRate(last, 1);
    equationOfTime_[0] = first.equationOfTime;
    // Continuous across +-180 (the equation of time stays far from it, but keep it so).
    equationOfTime_[1] = first.equationOfTime + Wrap180(last.equationOfTime - first.equationOfTime);
  }

  SunTrack At(UtDays instant) const {
    const Extended s = (instant - from_) / span_;
    const Extended sinDeclination = Cubic(sinDeclination_, sinDeclinationRate_, s);
    return {sinDeclination, std::sqrt(1 - sinDeclination * sinDeclination),
            Cubic(equationOfTime_, equationOfTimeRate_, s)};
  }

 private:
  // Hermite's cubic on [0, 1] through the values y and slopes dy (per unit of s).
  static Extended Cubic(const std::array<Extended, 2>& y, const std::array<Extended, 2>& dy,
                        Extended s) {
    const Extended r = 1 - s;
    return r * r * ((1 + 2 * s) * y[0] + s * dy[0]) + s * s * ((3 - 2 * s) * y[1] - r * dy[1]);
  }

  UtDays from_;
  Extended span_;
  std::array<Extended, 2> sinDeclination_{};
  std::array<Extended, 2> sinDeclinationRate_{};
  std::array<Extended, 2> equationOfTime_{};
  std::array<Extended, 2> equationOfTimeRate_{};
};

// A meridian transit: its instant, the sine of the Sun's altitude then and its declination's.
struct Transit {
  UtDays at = 0;
  Extended sinAltitude = 0;
  Extended sinDeclination = 0;
  Extended cosDeclination = 1;
};

// An hour angle in degrees with its cosine and sine.
struct FirstHourAngle {
  Extended cosine;
  Extended degrees;
  Extended sine;
};

template <class Theory>
class DaySolver {
 public:
  DaySolver(const Theory& theory, SunPlace place)
      : DaySolver(theory, place.longitude, SinCosDeg(place.latitude)) {}

  // The upper (towardHourAngle 0) or lower (180) transit nearest `guess`.
  Transit TransitNear(UtDays guess, Extended towardHourAngle) const {
    UtDays at = guess;
    SunTrack track{};
    Extended lastCorrection = 0;
    for (int step = 0; step < kMaxTransitSteps; ++step) {
      track = theory_.At(at);
      const Extended correction = HourAngle(at, track, towardHourAngle) / 360.0L;
      at -= correction;
      if (std::fabs(correction) < kTimeTolerance) break;
      // Each step leaves the change of the equation of time over the last one, some 1e-3 of
      // it: once the steps shrink by that much the rest is below the tolerance.
      if (step > 0 &&
          std::fabs(correction) * std::fabs(correction / lastCorrection) < kTimeTolerance * 0.5L) {
        break;
      }
      lastCorrection = correction;
    }
    const Extended cosProduct = cosLatitude_ * track.cosDeclination;
    const Extended sinAltitude =
        sinLatitude_ * track.sinDeclination + (towardHourAngle == 0 ? cosProduct : -cosProduct);
    return {at, sinAltitude, track.sinDeclination, track.cosDeclination};
  }

  // The sine of the altitude at an instant, and its rate per day from the turning of the
  // hour angle (the declination's drift is left out: it only slows the approach).
  struct Height {
    Extended sinAltitude;
    Extended ratePerDay;
  };
  Height HeightAt(UtDays at) const {
    const SunTrack track = theory_.At(at);
    const SinCos hourAngle = SinCosDeg(HourAngle(at, track, 0));
    const Extended cosProduct = cosLatitude_ * track.cosDeclination;
    return {sinLatitude_ * track.sinDeclination + cosProduct * hourAngle.cos,
            -cosProduct * hourAngle.sin * 2 * kPi};
  }

  // Crossing's first estimate of the hour angle at which the Sun stands at the altitude whose
  // sine is `target`, from the declination at `noon`: the same for the climb to that noon and
  // the descent from it, so taken once for the two (its arc cosine is the dearest step of a
  // crossing). Nothing where the Sun does not reach the altitude at that declination.
  std::optional<FirstHourAngle> HourAngleAtNoon(Extended target, const Transit& noon) const {
    const Extended cosHourAngle =
        (target - sinLatitude_ * noon.sinDeclination) / (cosLatitude_ * noon.cosDeclination);
    if (!(std::fabs(cosHourAngle) <= 1)) return std::nullopt;
    return FirstHourAngle{cosHourAngle, ArcCos(cosHourAngle) / kRadiansPerDegree,
                          std::sqrt(1 - cosHourAngle * cosHourAngle)};
  }

  // The one instant between `below` and `above` (either order) where the sine of the altitude
  // is `target`, given that it is below target at `below` and above at `above`. First the
  // hour angle at which the Sun stands at the altitude, from the declination at the latest
  // estimate, a few times; where that does not settle within the bracket (the Sun grazing the
  // altitude, or near a pole), Newton's steps kept within the bracket, halving it where a step
  // would leave it.
  //
  // Nothing when the first estimate falls so far outside [from, to) that no drift of the
  // declination can bring the crossing inside: outside by more than kFarOutside days with an
  // hour angle whose sine is above kSeriesMinSine at latitudes within kFarOutsideLatitude, where
  // half a day's drift (0.2 degrees) moves the crossing by under 0.01 day.
  //
  // `first` is HourAngleAtNoon(target, noon).
  std::optional<UtDays> Crossing(UtDays below, UtDays above, Extended target, bool rising,
                                 const Transit& noon, const std::optional<FirstHourAngle>& first,
                                 UtDays from, UtDays to) const {
    // Both ends are finite: the comparison is fmin's and fmax's answer without their calls.
    const UtDays low = below < above ? below : above;
    const UtDays high = below < above ? above : below;
    // The first estimate from the declination at the noon; each step then takes the
    // declination at the latest estimate. The steps shrink by a steady ratio (the
    // declination's drift against the turning of the hour angle), so once it is known the
    // distance left is the last step times ratio / (1 - ratio).
    SunTrack track{};
    UtDays at = noon.at;
    Extended lastCorrection = 0;
    // The hour angle (degrees), its cosine and sine at the last arc cosine taken: later steps
    // move the cosine only a little, and take the hour angle from the series of the arc
    // cosine about it to the second order, where that is exact to far below a millisecond.
    Extended hourAngle = 0;
    Extended lastHourAngle = 0;
    Extended lastCosine = 2;
    Extended lastSine = 0;
    for (int step = 0; step < kMaxHourAngleSteps; ++step) {
      if (step == 0) {
        if (!first) break;
        hourAngle = first->degrees;
        lastHourAngle = hourAngle;
        lastCosine = first->cosine;
        lastSine = first->sine;
      } else {
        const Extended cosHourAngle =
            (target - sinLatitude_ * track.sinDeclination) / (cosLatitude_ * track.cosDeclination);
        if (!(std::fabs(cosHourAngle) <= 1)) break;
        const Extended change = cosHourAngle - lastCosine;
        if (std::fabs(change) < kSeriesCosineChange && lastSine > kSeriesMinSine) {
          const Extended radians = change / lastSine + lastCosine * change * change /
                                                           (2 * lastSine * lastSine * lastSine);
          hourAngle = lastHourAngle - radians / kRadiansPerDegree;
        } else {
          hourAngle = ArcCos(cosHourAngle) / kRadiansPerDegree;
          lastHourAngle = hourAngle;
          lastCosine = cosHourAngle;
          lastSine = std::sqrt(1 - cosHourAngle * cosHourAngle);
        }
      }
      Extended correction;
      if (step == 0) {
        correction = (rising ? hourAngle : -hourAngle) / 360.0L;
        const UtDays estimate = at - correction;
        if ((estimate < from - kFarOutside || estimate > to + kFarOutside) &&
            lastSine > kSeriesMinSine && std::fabs(sinLatitude_) < kFarOutsideSinLatitude) {
          return std::nullopt;
        }
      } else {
        correction = HourAngle(at, track, rising ? -hourAngle : hourAngle) / 360.0L;
      }
      at -= correction;
      if (!(at > low && at < high)) break;
      if (step > 0 && std::fabs(correction) < kTimeTolerance) return at;
      if (step > 1) {
        const Extended ratio = std::fabs(correction / lastCorrection);
        if (ratio < 0.5L && std::fabs(correction) * ratio < kTimeTolerance * (1 - ratio)) {
          return at;
        }
      }
      lastCorrection = correction;
      track = theory_.At(at);
    }

    at = (below + above) / 2;
    Extended lastExcess = 0;
    for (int step = 0; step < kMaxCrossingSteps; ++step) {
      const Height height = HeightAt(at);
      const Extended excess = height.sinAltitude - target;
      if (excess == 0) return at;
      (excess < 0 ? below : above) = at;
      UtDays next = height.ratePerDay != 0 ? at - excess / height.ratePerDay : at;
      const bool inside =
          below < above ? next > below && next < above : next > above && next < below;
      // Near a pole the declination's drift, which the rate leaves out, can make the steps
      // jump between the bracket's ends: a step that did not halve the distance to the
      // altitude is followed by a halving of the bracket.
      const bool slow = step > 0 && std::fabs(excess) > std::fabs(lastExcess) / 2;
      if (!inside || slow) next = (below + above) / 2;
      lastExcess = excess;
      if (std::fabs(next - at) < kTimeTolerance || std::fabs(above - below) < kTimeTolerance) {
        return next;
      }
      at = next;
    }
    return at;
  }

 private:
  // The local hour angle less `from`, degrees -180 to 180.
  Extended HourAngle(UtDays at, const SunTrack& track, Extended from) const {
    return Wrap180(360.0L * at + track.equationOfTime + longitude_ - from);
  }

  DaySolver(const Theory& theory, Extended longitude, SinCos latitude)
      : theory_(theory),
        longitude_(longitude),
        sinLatitude_(latitude.sin),
        cosLatitude_(latitude.cos) {}

  const Theory& theory_;
  Extended longitude_;
  Extended sinLatitude_;
  Extended cosLatitude_;
};

void CheckInputs(const LocalDay& day, SunPlace place, Extended userAltitude) {
  const int year = static_cast<int>(day.date().year());
  if (!(year >= kFirstSunYear && year <= kLastSunYear)) {
    throw std::invalid_argument("the date lies outside the years 1800 to 2200");
  }
  if (!(std::fabs(place.latitude) <= 90)) {
    throw std::invalid_argument("the latitude lies outside -90 to 90 degrees");
  }
  if (!(std::fabs(place.longitude) <= 180)) {
    throw std::invalid_argument("the longitude lies outside -180 to 180 degrees");
  }
  if (!(std::fabs(userAltitude) <= 90)) {
    throw std::invalid_argument("the altitude lies outside -90 to 90 degrees");
  }
}

class ClockOfDay {
 public:
  explicit ClockOfDay(const LocalDay& day) : day_(day) {}

  // The instant as the clock shows it, rounded to the second and kept within its stretch of
  // the date (a crossing in the date's last half second must not round into the next date);
  // nothing where the clock then reads another date (a clock gone back across midnight).
  std::optional<ClockTime> At(UtDays instant) const {
    const sys_seconds rounded = SysSecondsOf(instant);
    const sys_seconds second = UtDaysOf(rounded) > instant ? rounded - seconds{1} : rounded;
    const ClockStretch* stretch = day_.StretchOf(second);
    if (stretch == nullptr) return std::nullopt;
    ClockTime time;
    time.instant = std::clamp(rounded, stretch->from, stretch->until - seconds{1});
    time.offset = stretch->offset;
    time.timeOfDay = time.instant + time.offset - sys_seconds{std::chrono::sys_days{day_.date()}};
    return time;
  }

 private:
  const LocalDay& day_;
};

constexpr std::size_t kMaxLowerTransits = 6;

template <class Theory>
SunDay Solve(const Theory& theory, const LocalDay& day, SunPlace place, Extended userAltitude) {
  SunDay result;
  result.day = day;
  result.place = place;
  result.exists = day.exists();
  for (std::size_t i = 0; i < kFixedAltitudes.size(); ++i) {
    result.levels[i].altitude = kFixedAltitudes[i];
  }
  result.levels[static_cast<std::size_t>(SunLevel::kUser)].altitude = userAltitude;
  if (!result.exists) return result;
  result.offsetAtStart = day.OffsetAt(day.begin());
  result.offsetAtEnd = day.OffsetAt(day.end() - seconds{1});

  const UtDays start = UtDaysOf(day.begin());
  const UtDays end = UtDaysOf(day.end());
  const DaySolver<Theory> solver(theory, place);
  const ClockOfDay clock(day);

  // The lower transits from the last one at or before the date's start to the first one at
  // or after its end, and the upper transit between each two: between a lower and the next
  // upper transit the Sun only climbs, and between an upper and the next lower it only sinks
  // (but for the declination's slow drift), so each half holds at most one crossing of an
  // altitude, and does hold one when its ends lie on either side.
  std::array<Transit, kMaxLowerTransits> lower{};
  std::array<Transit, kMaxLowerTransits> upper{};
  std::size_t lowerCount = 0;
  lower[0] = solver.TransitNear(start, 180);
  if (lower[0].at > start) lower[0] = solver.TransitNear(lower[0].at - 1, 180);
  lowerCount = 1;
  while (lower[lowerCount - 1].at < end && lowerCount < kMaxLowerTransits) {
    lower[lowerCount] = solver.TransitNear(lower[lowerCount - 1].at + 1, 180);
    upper[lowerCount - 1] =
        solver.TransitNear((lower[lowerCount - 1].at + lower[lowerCount].at) / 2, 0);
    ++lowerCount;
  }

  for (std::size_t i = 0; i + 1 < lowerCount; ++i) {
    const Transit& noon = upper[i];
    if (noon.at < start || noon.at >= end) continue;
    if (const std::optional<ClockTime> time = clock.At(noon.at)) {
      result.noons.push(
          {*time, std::asin(std::clamp(noon.sinAltitude, -1.0L, 1.0L)) / kRadiansPerDegree});
    }
  }

  // The altitude in the middle of the date (of its longest stretch) tells above from below
  // where a level is not crossed; most dates cross every level, and do not need it.
  std::optional<Extended> sinMiddle;
  UtDays middle = (start + end) / 2;
  if (day.stretches().size() > 1) {
    const ClockStretch* longest = &day.stretches()[0];
    for (const ClockStretch& stretch : day.stretches()) {
      if (stretch.until - stretch.from > longest->until - longest->from) longest = &stretch;
    }
    middle = (UtDaysOf(longest->from) + UtDaysOf(longest->until)) / 2;
  }
  // The horizon's crossings over the whole of [start, end), in time order, for the day's
  // length: the climbs and descents below are taken in turn.
  std::array<LevelCrossing, 2 * kMaxLowerTransits> horizonCrossings{};
  std::size_t horizonCount = 0;
  const std::array<Extended, kSunLevelCount - 1>& fixedSines = FixedAltitudeSines();
  for (std::size_t levelIndex = 0; levelIndex < kSunLevelCount; ++levelIndex) {
    SunCrossings& level = result.levels[levelIndex];
    const Extended target =
        levelIndex < fixedSines.size() ? fixedSines[levelIndex] : SinDeg(level.altitude);
    for (std::size_t i = 0; i + 1 < lowerCount; ++i) {
      const Transit& noon = upper[i];
      // Taken for the first of the two crossings about this noon that is sought.
      std::optional<FirstHourAngle> first;
      bool firstTaken = false;
      // The climb from lower[i] to the noon, then the descent to lower[i + 1].
      for (const bool rising : {true, false}) {
        const Transit& from = rising ? lower[i] : noon;
        const Transit& to = rising ? noon : lower[i + 1];
        if (to.at <= start || from.at >= end) continue;
        const bool crosses = rising ? from.sinAltitude < target && to.sinAltitude > target
                                    : from.sinAltitude > target && to.sinAltitude < target;
        if (!crosses) continue;
        if (!firstTaken) {
          first = solver.HourAngleAtNoon(target, noon);
          firstTaken = true;
        }
        const std::optional<UtDays> at =
            rising ? solver.Crossing(from.at, to.at, target, true, noon, first, start, end)
                   : solver.Crossing(to.at, from.at, target, false, noon, first, start, end);
        if (!at || *at < start || *at >= end) continue;
        if (levelIndex == static_cast<std::size_t>(SunLevel::kSunrise) &&
            horizonCount < horizonCrossings.size()) {
          const sys_seconds rounded =
              std::clamp(SysSecondsOf(*at), day.begin(), day.end() - seconds{1});
          horizonCrossings[horizonCount++] = {rounded, rising};
        }
        if (const std::optional<ClockTime> time = clock.At(*at)) {
          (rising ? level.rising : level.setting).push(*time);
        }
      }
    }
    if (!level.rising.empty() || !level.setting.empty()) {
      level.state = SunLevelState::kCrosses;
    } else {
      if (!sinMiddle) sinMiddle = solver.HeightAt(middle).sinAltitude;
      level.state = *sinMiddle > target ? SunLevelState::kAboveAllDay : SunLevelState::kBelowAllDay;
    }
  }

  // The day's length from the horizon's crossings in time order, over the stretches the clock
  // reads the date (where it goes back across midnight, not over the other date's time).
  const auto onDate = [&day](sys_seconds from, sys_seconds until) {
    seconds overlap{0};
    for (const ClockStretch& stretch : day.stretches()) {
      const sys_seconds a = std::max(from, stretch.from);
      const sys_seconds b = std::min(until, stretch.until);
      if (a < b) overlap += b - a;
    }
    return overlap;
  };
  const SunCrossings& sunrise = result.levels[static_cast<std::size_t>(SunLevel::kSunrise)];
  seconds length{0};
  ForEachStretchAbove(std::span<const LevelCrossing>(horizonCrossings.data(), horizonCount),
                      sunrise.state == SunLevelState::kAboveAllDay,
                      [&](const LevelCrossing* from, const LevelCrossing* to) {
                        length += onDate(from != nullptr ? from->instant : day.begin(),
                                         to != nullptr ? to->instant : day.end());
                      });
  result.dayLength = length;
  return result;
}

}  // namespace

SunDay SolveSunDay(const LocalDay& day, SunPlace place, Extended userAltitude) {
  CheckInputs(day, place, userAltitude);
  // The transits the events need lie within a day of the date's ends.
  const InterpolatedTheory theory(UtDaysOf(day.begin()) - 1.25L, UtDaysOf(day.end()) + 1.25L);
  return Solve(theory, day, place, userAltitude);
}

SunDay SolveSunDayWithFullTheory(const LocalDay& day, SunPlace place, Extended userAltitude) {
  CheckInputs(day, place, userAltitude);
  return Solve(FullTheory(), day, place, userAltitude);
}

std::vector<SunDay> SolveSunYear(const ClockZone& zone, std::chrono::year year, SunPlace place,
                                 Extended userAltitude) {
  std::vector<SunDay> days;
  const std::chrono::sys_days first{year / std::chrono::January / 1};
  const std::chrono::sys_days last{year / std::chrono::December / 31};
  days.reserve(static_cast<std::size_t>((last - first).count() + 1));
  for (std::chrono::sys_days date = first; date <= last; date += std::chrono::days{1}) {
    days.push_back(SolveSunDay(zone.Day(std::chrono::year_month_day{date}), place, userAltitude));
  }
  return days;
}

Extended SunAltitudeAt(sys_seconds instant, SunPlace place) {
  return SunAltitude(SunPositionAt(UtDaysOf(instant)), place.latitude, place.longitude);
}

std::vector<SunCurvePoint> SunDayCurve(const LocalDay& day, SunPlace place, seconds step) {
  if (step < seconds{1}) throw std::invalid_argument("the curve's step must be at least 1 s");
  std::vector<SunCurvePoint> points;
  if (!day.exists()) return points;
  const sys_seconds midnight{std::chrono::sys_days{day.date()}};
  const auto add = [&](sys_seconds instant) {
    points.push_back(
        {instant, instant + day.OffsetAt(instant) - midnight, SunAltitudeAt(instant, place)});
  };
  for (sys_seconds instant = day.begin(); instant < day.end(); instant += step) add(instant);
  add(day.end());
  return points;
}

}  // namespace velunor
