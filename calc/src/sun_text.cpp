#include "calc/sun_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "calc/angles.h"
#include "calc/number_text.h"
#include "lines_in_place.h"

namespace velunor {

namespace {

using std::chrono::seconds;

// The label column of the event lines: the longest label and a blank.
constexpr std::size_t kLabelWidth = 34;

// Two digits of a value below 100 at text[0..2), the tens by one multiplication in 32 bits.
void PutTwoDigits(char* text, unsigned value) {
  const unsigned tens = value * 103 >> 10;  // value / 10 for every value below 100
  text[0] = static_cast<char>('0' + tens);
  text[1] = static_cast<char>('0' + (value - tens * 10));
}

// "07:54:32" at text[0..8), for 0 to 86399 seconds after midnight.
constexpr std::size_t kTimeOfDayLength = 8;
void PutTimeOfDay(char* text, unsigned s) {
  PutTwoDigits(text, s / 3600);
  text[2] = ':';
  PutTwoDigits(text + 3, s / 60 % 60);
  text[5] = ':';
  PutTwoDigits(text + 6, s % 60);
}

// Keeps the last two digits, so 7 becomes "07" and 123 becomes "23". The value must not be
// negative, as the remainders would then give characters below '0'.
void AppendTwoDigits(std::string& text, long long value) {
  text += static_cast<char>('0' + value / 10 % 10);
  text += static_cast<char>('0' + value % 10);
}

// The characters of well-formed UTF-8: its bytes but the continuation bytes (10xxxxxx).
constexpr std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The blanks after a label of `length` characters: to the label column, at least one.
void AppendLabelPadding(std::string& line, std::size_t length) {
  line.append(length < kLabelWidth ? kLabelWidth - length : 1, ' ');
}

// A line's label, the pieces one after the other, indented and padded to the label column, at
// the end of `line`. The pieces are the report's own texts and an angle's, well-formed UTF-8,
// so their characters are counted without validating them.
void AppendLabel(std::string& line, std::initializer_list<std::string_view> pieces) {
  line += "  ";
  std::size_t length = 0;
  for (const std::string_view piece : pieces) {
    line += piece;
    length += CharacterCount(piece);
  }
  AppendLabelPadding(line, length);
}

std::string Label(std::string_view label) {
  std::string text;
  AppendLabel(text, {label});
  return text;
}

// An angle as the report echoes it, at the end of `text`: decimals, or degrees, minutes and
// seconds for masked input (as the loxodrome report writes its course).
void AppendAngleText(std::string& text, AngleNotation kind, Real6 degrees, std::uint8_t decimals) {
  if (kind == AngleNotation::kDms) {
    // The sign in front, as the user typed it (the every-part form would put it on each part).
    const std::size_t start = text.size();
    if (degrees.Value() < 0) text += '-';
    AppendDmsText(text, DegreesToHms(Real6::Store(std::fabs(degrees.Value()) * 15.0L)));
    while (text.size() > start && text.back() == ' ') text.pop_back();
    return;
  }
  if (decimals == 3) {
    AppendDegreesText(text, degrees, 3);
  } else {
    AppendRealText(text, degrees, 0, decimals);
  }
  text += '*';
}

// The room a line takes: the label column and the longest text after it.
constexpr std::size_t kLineRoom = 96;

// More lines than the report writes: LinesInPlace's room.
constexpr std::size_t kMostLines = 16;

// A new line with room for its label and what follows it.
std::string& StartLine(LinesInPlace& lines) { return lines.Start(kLineRoom); }

// The same, beginning with a label already padded to the label column (Label).
std::string& StartLine(LinesInPlace& lines, std::string_view paddedLabel) {
  std::string& line = StartLine(lines);
  line += paddedLabel;
  return line;
}

// "07:54:32 +01:00", as SunClockText writes it, the offset's text kept for the times after it.
class ClockTexts {
 public:
  void Append(std::string& text, const ClockTime& time) {
    if (time.offset != offset_ || offsetLength_ == 0) {
      offset_ = time.offset;
      const std::string offsetText = OffsetText(offset_);
      offsetLength_ = std::min(offsetText.size(), sizeof clock_ - kOffsetAt);
      std::memcpy(clock_ + kOffsetAt, offsetText.data(), offsetLength_);
    }
    PutTimeOfDay(clock_, static_cast<unsigned>(time.timeOfDay.count()));
    text.append(clock_, kOffsetAt + offsetLength_);
  }

 private:
  static constexpr std::size_t kOffsetAt = kTimeOfDayLength + 1;

  seconds offset_{0};
  std::size_t offsetLength_ = 0;  // none yet
  // The time of day, a blank, the offset's text ("+01:00", "+00:57:44" for mean time: at most
  // nine bytes, so the room below is never short).
  char clock_[kOffsetAt + 16] = {0, 0, 0, 0, 0, 0, 0, 0, ' '};
};

// The texts of an event line after its label: when the event happens (once or twice), that it
// does not happen on the date, or that the Sun stays above or below the level's altitude all
// day, named by `place(line)` ("obzorem" for sunrise, otherwise the altitude), which appends it.
template <class Place>
void AppendTimes(std::string& line, const AtMostTwo<ClockTime>& times,
                 const SunCrossings& crossings, Place&& place, ClockTexts& clock) {
  switch (crossings.state) {
    case SunLevelState::kAboveAllDay:
      line += "Slunce je celý den nad ";
      place(line);
      return;
    case SunLevelState::kBelowAllDay:
      line += "Slunce je celý den pod ";
      place(line);
      return;
    case SunLevelState::kCrosses:
      break;
  }
  if (times.empty()) {
    line += "tento den nenastane";
    return;
  }
  clock.Append(line, times[0]);
  if (times.size() == 2) {
    line += " a ";
    clock.Append(line, times[1]);
  }
}

}  // namespace

std::string SunClockText(const ClockTime& time) {
  std::string text;
  ClockTexts().Append(text, time);
  return text;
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

namespace {

// "2026-12-15T" at text[0..11), for the years 0 to 9999.
constexpr std::size_t kDateTLength = 11;
void PutDateT(char* text, std::chrono::year_month_day date) {
  const auto year = static_cast<unsigned>(static_cast<int>(date.year()));  // 1799 to 2201 here
  PutTwoDigits(text, year / 100);
  PutTwoDigits(text + 2, year % 100);
  text[4] = '-';
  PutTwoDigits(text + 5, static_cast<unsigned>(date.month()));
  text[7] = '-';
  PutTwoDigits(text + 8, static_cast<unsigned>(date.day()));
  text[10] = 'T';
}

}  // namespace

void AppendSunIsoText(std::string& iso, const ClockTime& time) {
  const auto local = time.instant + time.offset;
  const std::chrono::sys_days date = std::chrono::floor<std::chrono::days>(local);
  // Written into place and appended once: a batch record holds a dozen of these.
  char text[kDateTLength + kTimeOfDayLength];
  PutDateT(text, std::chrono::year_month_day{date});
  PutTimeOfDay(text + kDateTLength, static_cast<unsigned>((local - date).count()));
  iso.append(text, sizeof text);
  AppendOffsetText(iso, time.offset);
}

SunIsoTexts::SunIsoTexts(std::chrono::year_month_day date)
    : midnight_(std::chrono::sys_days{date}) {
  PutDateT(date_, date);
  AppendOffsetText(offsetText_, offset_);
}

void SunIsoTexts::Append(std::string& out, const ClockTime& time) {
  const long long s = time.timeOfDay.count();
  if (s < 0 || s >= 86400 || time.instant + time.offset != midnight_ + time.timeOfDay) {
    AppendSunIsoText(out, time);
    return;
  }
  if (time.offset != offset_) {
    offset_ = time.offset;
    offsetText_.clear();
    AppendOffsetText(offsetText_, offset_);
  }
  char text[kDateTLength + kTimeOfDayLength];
  std::memcpy(text, date_, kDateTLength);
  PutTimeOfDay(text + kDateTLength, static_cast<unsigned>(s));
  out.append(text, sizeof text);
  out += offsetText_;
}

std::string SunIsoText(const ClockTime& time) {
  std::string iso;
  AppendSunIsoText(iso, time);
  return iso;
}

std::string DegreesText(Extended degrees, int decimals, DecimalZeros zeros) {
  std::string text;
  AppendDegreesText(text, degrees, decimals);
  if (zeros == DecimalZeros::kDropped && decimals > 0) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

void AppendDegreesText(std::string& text, Extended degrees, int decimals) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const long long units = std::llround(std::fabs(degrees) * static_cast<Extended>(scale));
  // Written from the last digit back into place, by divisions by the constant 10, and appended
  // once: a batch record writes a few of these.
  char digits[24];
  char* first = std::end(digits);
  auto rest = static_cast<unsigned long long>(units);
  for (int i = 0; i < decimals; ++i) {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  if (decimals > 0) *--first = '.';
  do {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (degrees < 0 && units != 0) *--first = '-';
  text.append(first, std::end(digits));
}

// Hours are not reduced to a day, so a Sun that never sets gives "24:00:00" for 86400 seconds.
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
  WriteSunLines(lines, kind, input, day);
  return lines;
}

void WriteSunLines(std::vector<std::string>& written, AngleNotation kind, const SunInput& input,
                   const SunDay& day) {
  // The labels of the fixed lines, padded once.
  enum FixedLabel : std::size_t {
    kAstronomicalDawn,
    kNauticalDawn,
    kCivilDawn,
    kSunrise,
    kNoon,
    kSunset,
    kCivilDusk,
    kNauticalDusk,
    kAstronomicalDusk,
    kDayLength,
    kFixedLabelCount
  };
  static const std::array<std::string, kFixedLabelCount> labels = {
      Label("Ranní astronomický soumrak od:"),
      Label("Ranní nautický soumrak od:"),
      Label("Ranní občanský soumrak od:"),
      Label("Východ Slunce:"),
      Label("Pravé poledne:"),
      Label("Západ Slunce:"),
      Label("Večerní občanský soumrak do:"),
      Label("Večerní nautický soumrak do:"),
      Label("Večerní astronomický soumrak do:"),
      Label("Délka dne:")};

  LinesInPlace lines(written, kMostLines);
  lines.Next();
  std::string& header = lines.Next();
  header.reserve(2 * kLineRoom);
  header += " Slunce dne ";
  header += SunDateText(input.date);
  header += " v pásmu ";
  header += input.zone.name();
  header += ", šířka ";
  AppendAngleText(header, kind, input.latitude, 4);
  header += ", délka ";
  AppendAngleText(header, kind, input.longitude, 4);
  header += ' ';

  std::string h = "h=";
  AppendAngleText(h, kind, input.altitude, 3);
  ClockTexts clock;
  const auto eventTimes = [&](std::string& line, SunLevel which, bool rising) {
    const SunCrossings& crossings = day.level(which);
    AppendTimes(
        line, rising ? crossings.rising : crossings.setting, crossings,
        [&](std::string& text) {
          switch (which) {
            case SunLevel::kSunrise:
              text += "obzorem";
              return;
            case SunLevel::kUser:
              text += h;
              return;
            default:
              AppendRealText(text, Real6::Store(crossings.altitude), 0, 0);
              text += '*';
          }
        },
        clock);
  };
  const auto eventLine = [&](std::string_view paddedLabel, SunLevel which, bool rising) {
    eventTimes(StartLine(lines, paddedLabel), which, rising);
  };
  eventLine(labels[kAstronomicalDawn], SunLevel::kAstronomical, true);
  eventLine(labels[kNauticalDawn], SunLevel::kNautical, true);
  eventLine(labels[kCivilDawn], SunLevel::kCivil, true);
  eventLine(labels[kSunrise], SunLevel::kSunrise, true);

  std::string& noon = StartLine(lines, labels[kNoon]);
  if (day.noons.empty()) {
    noon += "tento den nenastane";
  } else {
    clock.Append(noon, day.noons[0].time);
    if (day.noons.size() == 2) {
      noon += " a ";
      clock.Append(noon, day.noons[1].time);
    }
    noon += "   výška Slunce ";
    AppendDegreesText(noon, day.noons[0].altitude);
    noon += '*';
    if (day.noons.size() == 2) {
      noon += " a ";
      AppendDegreesText(noon, day.noons[1].altitude);
      noon += '*';
    }
  }

  eventLine(labels[kSunset], SunLevel::kSunrise, false);
  eventLine(labels[kCivilDusk], SunLevel::kCivil, false);
  eventLine(labels[kNauticalDusk], SunLevel::kNautical, false);
  eventLine(labels[kAstronomicalDusk], SunLevel::kAstronomical, false);
  // The two lines of h: AppendLabel's, with h's characters counted once.
  const std::size_t hLength = CharacterCount(h) + 1;
  const auto userLine = [&](std::string_view verb, std::size_t verbLength, bool rising) {
    std::string& line = StartLine(lines);
    line += "  ";
    line += verb;
    line += h;
    line += ':';
    AppendLabelPadding(line, verbLength + hLength);
    eventTimes(line, SunLevel::kUser, rising);
  };
  static constexpr std::string_view kRising = "Slunce stoupá přes ";
  static constexpr std::string_view kSetting = "Slunce klesá přes ";
  static constexpr std::size_t kRisingLength = CharacterCount(kRising);
  static constexpr std::size_t kSettingLength = CharacterCount(kSetting);
  userLine(kRising, kRisingLength, true);
  userLine(kSetting, kSettingLength, false);

  const long long length = day.dayLength.count();
  std::string& lengthLine = StartLine(lines, labels[kDayLength]);
  // "8 h 5 m 39 s", written into place and appended once.
  char text[3 * 24];
  char* end = std::begin(text);
  const auto putWhole = [&](long long value, std::string_view unit) {
    end = std::to_chars(end, std::end(text), value).ptr;
    end = std::copy(unit.begin(), unit.end(), end);
  };
  putWhole(length / 3600, " h ");
  putWhole(length / 60 % 60, " m ");
  putWhole(length % 60, " s");
  lengthLine.append(std::begin(text), end);
  lines.Finish();
}

}  // namespace velunor
