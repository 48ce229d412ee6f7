#include "calc/sun_text.h"

#include <array>
#include <cmath>
#include <cstdio>

#include <utf8/unchecked.h>

#include "calc/angles.h"
#include "calc/number_text.h"

namespace velunor {

namespace {

using std::chrono::seconds;

// The label column of the event lines: the longest label and a blank.
constexpr std::size_t kLabelWidth = 34;

void AppendTwoDigits(std::string& text, long long value) {
  text += static_cast<char>('0' + value / 10 % 10);
  text += static_cast<char>('0' + value % 10);
}

// `label` is one of the report's own texts, well-formed UTF-8, so its characters are counted
// without validating it.
std::string Label(std::string_view label) {
  std::string text;
  text.reserve(96);  // the whole line, so that what is appended after the label fits
  text += "  ";
  text += label;
  const auto length =
      static_cast<std::size_t>(utf8::unchecked::distance(label.begin(), label.end()));
  text.append(length < kLabelWidth ? kLabelWidth - length : 1, ' ');
  return text;
}

// An angle as the report echoes it: decimals, or degrees, minutes and seconds for masked
// input (as the loxodrome report writes its course).
std::string AngleText(AngleNotation kind, Real6 degrees, std::uint8_t decimals) {
  if (kind == AngleNotation::kDms) {
    // The sign in front, as the user typed it (the every-part form would put it on each part).
    const bool negative = degrees.Value() < 0;
    std::string text = (negative ? "-" : "") +
                       DmsToText(DegreesToHms(Real6::Store(std::fabs(degrees.Value()) * 15.0L)));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  return (decimals == 3 ? DegreesText(degrees) : RealToText(degrees, 0, decimals)) + "*";
}

// Where the level's altitude is named: "obzorem" for sunrise, otherwise the altitude.
std::string LevelPlace(SunLevel level, AngleNotation kind, const SunCrossings& crossings,
                       Real6 userAltitude) {
  switch (level) {
    case SunLevel::kSunrise:
      return "obzorem";
    case SunLevel::kUser:
      return "h=" + AngleText(kind, userAltitude, 3);
    default:
      return RealToText(Real6::Store(crossings.altitude), 0, 0) + "*";
  }
}

std::string TimesText(const AtMostTwo<ClockTime>& times, const SunCrossings& crossings,
                      const std::string& place) {
  switch (crossings.state) {
    case SunLevelState::kAboveAllDay:
      return "Slunce je celý den nad " + place;
    case SunLevelState::kBelowAllDay:
      return "Slunce je celý den pod " + place;
    case SunLevelState::kCrosses:
      break;
  }
  if (times.empty()) return "tento den nenastane";
  std::string text = SunClockText(times[0]);
  if (times.size() == 2) text += " a " + SunClockText(times[1]);
  return text;
}

}  // namespace

std::string SunClockText(const ClockTime& time) {
  const long long s = time.timeOfDay.count();
  std::string text;
  AppendTwoDigits(text, s / 3600);
  text += ':';
  AppendTwoDigits(text, s / 60 % 60);
  text += ':';
  AppendTwoDigits(text, s % 60);
  return text + " " + OffsetText(time.offset);
}

std::string SunDateText(std::chrono::year_month_day date) {
  const int year = static_cast<int>(date.year());
  const auto month = static_cast<unsigned>(date.month());
  const auto day = static_cast<unsigned>(date.day());
  // Every date of a batch record: written in place, as printf below would write it.
  if (year >= 0 && year <= 9999 && month < 100 && day < 100) {
    std::string text(10, '-');
    const auto put = [&](std::size_t at, unsigned value) {
      text[at] = static_cast<char>('0' + value / 10);
      text[at + 1] = static_cast<char>('0' + value % 10);
    };
    put(0, static_cast<unsigned>(year) / 100);
    put(2, static_cast<unsigned>(year) % 100);
    put(5, month);
    put(8, day);
    return text;
  }
  char text[16];
  const int length =
      std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return std::string(text, static_cast<std::size_t>(length));
}

void AppendSunIsoText(std::string& iso, const ClockTime& time) {
  const auto local = time.instant + time.offset;
  const std::chrono::sys_days date = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day ymd{date};
  const auto s = static_cast<unsigned>((local - date).count());           // 0 to 86399
  const auto year = static_cast<unsigned>(static_cast<int>(ymd.year()));  // 1799 to 2201 here
  // Written into place and appended once: a batch record holds a dozen of these.
  char text[19];
  std::size_t length = 0;
  const auto putTwoDigits = [&](unsigned value) {  // below 100
    const unsigned tens = value * 103 >> 10;       // value / 10 for every value below 100
    text[length++] = static_cast<char>('0' + tens);
    text[length++] = static_cast<char>('0' + (value - tens * 10));
  };
  putTwoDigits(year / 100);
  putTwoDigits(year % 100);
  text[length++] = '-';
  putTwoDigits(static_cast<unsigned>(ymd.month()));
  text[length++] = '-';
  putTwoDigits(static_cast<unsigned>(ymd.day()));
  text[length++] = 'T';
  putTwoDigits(s / 3600);
  text[length++] = ':';
  putTwoDigits(s / 60 % 60);
  text[length++] = ':';
  putTwoDigits(s % 60);
  iso.append(text, length);
  AppendOffsetText(iso, time.offset);
}

std::string SunIsoText(const ClockTime& time) {
  std::string iso;
  AppendSunIsoText(iso, time);
  return iso;
}

std::string DegreesText(Extended degrees, int decimals, DecimalZeros zeros) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const long long units = std::llround(std::fabs(degrees) * static_cast<Extended>(scale));
  std::string text = degrees < 0 && units != 0 ? "-" : "";
  text += std::to_string(units / scale);
  if (decimals == 0) return text;
  text += '.';
  for (long long place = scale / 10; place > 0; place /= 10) {
    text += static_cast<char>('0' + units / place % 10);
  }
  if (zeros == DecimalZeros::kDropped) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string DurationText(seconds length) {
  const long long s = length.count();
  std::string text;
  AppendTwoDigits(text, s / 3600);
  text += ':';
  AppendTwoDigits(text, s / 60 % 60);
  text += ':';
  AppendTwoDigits(text, s % 60);
  return text;
}

std::vector<std::string> SunLines(AngleNotation kind, const SunInput& input, const SunDay& day) {
  std::vector<std::string> lines;
  lines.reserve(16);
  lines.emplace_back();
  lines.push_back(" Slunce dne " + SunDateText(input.date) + " v pásmu " + input.zone.name() +
                  ", šířka " + AngleText(kind, input.latitude, 4) + ", délka " +
                  AngleText(kind, input.longitude, 4) + " ");

  const auto level = [&day](SunLevel which) -> const SunCrossings& { return day.level(which); };
  const auto eventLine = [&](std::string_view label, SunLevel which, bool rising) {
    const SunCrossings& crossings = level(which);
    const std::string place = LevelPlace(which, kind, crossings, input.altitude);
    std::string& line = lines.emplace_back(Label(label));
    line += TimesText(rising ? crossings.rising : crossings.setting, crossings, place);
  };
  eventLine("Ranní astronomický soumrak od:", SunLevel::kAstronomical, true);
  eventLine("Ranní nautický soumrak od:", SunLevel::kNautical, true);
  eventLine("Ranní občanský soumrak od:", SunLevel::kCivil, true);
  eventLine("Východ Slunce:", SunLevel::kSunrise, true);

  std::string noon = Label("Pravé poledne:");
  if (day.noons.empty()) {
    noon += "tento den nenastane";
  } else {
    noon += SunClockText(day.noons[0].time);
    std::string altitudes = DegreesText(day.noons[0].altitude) + "*";
    if (day.noons.size() == 2) {
      noon += " a " + SunClockText(day.noons[1].time);
      altitudes += " a " + DegreesText(day.noons[1].altitude) + "*";
    }
    noon += "   výška Slunce " + altitudes;
  }
  lines.push_back(std::move(noon));

  eventLine("Západ Slunce:", SunLevel::kSunrise, false);
  eventLine("Večerní občanský soumrak do:", SunLevel::kCivil, false);
  eventLine("Večerní nautický soumrak do:", SunLevel::kNautical, false);
  eventLine("Večerní astronomický soumrak do:", SunLevel::kAstronomical, false);
  const std::string h = "h=" + AngleText(kind, input.altitude, 3);
  eventLine("Slunce stoupá přes " + h + ":", SunLevel::kUser, true);
  eventLine("Slunce klesá přes " + h + ":", SunLevel::kUser, false);

  const long long length = day.dayLength.count();
  lines.push_back(Label("Délka dne:") + std::to_string(length / 3600) + " h " +
                  std::to_string(length / 60 % 60) + " m " + std::to_string(length % 60) + " s");
  return lines;
}

}  // namespace velunor
