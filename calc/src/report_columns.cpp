#include "calc/report_columns.h"

#include <array>
#include <charconv>
#include <iterator>

#include "calc/angles.h"
#include "calc/number_text.h"
#include "calc/report_text.h"
#include "calc/sun_text.h"

namespace velunor {

namespace {

constexpr std::array<std::string_view, 5> kLoxodromeDecimalColumns{
    "orthodrome_km", "loxodrome_km", "difference_km", "course_deg", "true_course_deg"};

// Only the course is split into degrees, minutes and seconds; the true course stays in decimal
// degrees here too.
constexpr std::array<std::string_view, 11> kLoxodromeDmsColumns{
    "lat1_deg",      "lon1_deg", "lat2_deg", "lon2_deg", "orthodrome_km",  "loxodrome_km",
    "difference_km", "course_d", "course_m", "course_s", "true_course_deg"};

// The rows of the twilight report: the altitude h, then the horizon and the ends of civil,
// nautical and astronomical twilight. Each row has its hour angle in degrees and as hours,
// minutes and seconds; each row after the first the time since the first; and what the Sun
// does where the row has no hour angle.
constexpr std::array<std::string_view, 38> kTwilightColumns{
    "h_deg",
    "h_t_deg",
    "h_t_h",
    "h_t_m",
    "h_t_s",
    "h_sun",
    "horizon_t_deg",
    "horizon_t_h",
    "horizon_t_m",
    "horizon_t_s",
    "horizon_since_h",
    "horizon_since_m",
    "horizon_since_s",
    "horizon_sun",
    "civil_t_deg",
    "civil_t_h",
    "civil_t_m",
    "civil_t_s",
    "civil_since_h",
    "civil_since_m",
    "civil_since_s",
    "civil_sun",
    "nautical_t_deg",
    "nautical_t_h",
    "nautical_t_m",
    "nautical_t_s",
    "nautical_since_h",
    "nautical_since_m",
    "nautical_since_s",
    "nautical_sun",
    "astronomical_t_deg",
    "astronomical_t_h",
    "astronomical_t_m",
    "astronomical_t_s",
    "astronomical_since_h",
    "astronomical_since_m",
    "astronomical_since_s",
    "astronomical_sun",
};

constexpr std::array<std::string_view, 2> kWeekdayColumns{"weekday", "weekday_number"};

void AppendWhole(std::string& text, std::int32_t value) {
  // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  char digits[12];
  text.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

// Hours (or degrees), minutes and seconds as DmsToText writes them.
void AddHms(ValueTexts& values, const DmsValue& hms) {
  AppendWhole(values.add(), hms.Degrees);
  AppendWhole(values.add(), hms.Minutes);
  AppendRealText(values.add(), hms.Seconds, 0, 1);
}

void AddNone(ValueTexts& values, int count) {
  for (int i = 0; i < count; ++i) values.addNone();
}

void AddDistances(const LoxodromeSolution& solution, ValueTexts& values) {
  for (const Real6 distance : {solution.orthodrome, solution.loxodrome, solution.difference}) {
    AppendRealText(values.add(), distance, 0, 4);
  }
}

void WriteLoxodromeDecimal(const LoxodromeRun& run, ValueTexts& values) {
  AddDistances(*run.solution, values);
  AppendRealText(values.add(), run.solution->courseDegrees, 0, 4);
  AppendRealText(values.add(), run.solution->trueCourse, 0, 4);
}

void WriteLoxodromeDms(const LoxodromeRun& run, ValueTexts& values) {
  const LoxodromeInputs& read = *run.read;
  for (const Real6 angle :
       {read.first.latitude, read.first.longitude, read.second.latitude, read.second.longitude}) {
    AppendRealText(values.add(), angle, 0, 1);
  }
  AddDistances(*run.solution, values);
  AddHms(values, DegreesToDms(run.solution->courseDegrees));
  AppendRealText(values.add(), run.solution->trueCourse, 0, 4);
}

void AddTwilightRow(ValueTexts& values, const TwilightRow& row, bool first) {
  if (row.hourAngle) {
    AppendRealText(values.add(), *row.hourAngle, 0, 3);
    AddHms(values, DegreesToHms(*row.hourAngle));
  } else {
    AddNone(values, 4);
  }
  if (!first) {
    if (row.sinceFirstRow) {
      AddHms(values, DegreesToHms(*row.sinceFirstRow));
    } else {
      AddNone(values, 3);
    }
  }
  if (row.hourAngle) {
    values.addNone();
  } else {
    values.add() = row.allNight ? "all-night" : "not-crossed";
  }
}

void WriteTwilight(const TwilightRun& run, ValueTexts& values) {
  const TwilightSolution& solution = *run.solution;
  AppendRealText(values.add(), solution.altitude, 0, 3);
  for (std::size_t i = 0; i < solution.rows.size(); ++i) {
    AddTwilightRow(values, solution.rows[i], i == 0);
  }
}

void WriteWeekday(const WeekdayRun& run, ValueTexts& values) {
  values.add() = WeekdayName(run.solution->weekday);
  AppendWhole(values.add(), run.solution->weekday);
}

constexpr std::array<std::string_view, 21> kSunColumns{"date",
                                                       "zone",
                                                       "h_deg",
                                                       "astronomical_dawn",
                                                       "nautical_dawn",
                                                       "civil_dawn",
                                                       "sunrise",
                                                       "noon",
                                                       "noon_altitude_deg",
                                                       "sunset",
                                                       "civil_dusk",
                                                       "nautical_dusk",
                                                       "astronomical_dusk",
                                                       "h_rising",
                                                       "h_setting",
                                                       "day_length",
                                                       "sun_state",
                                                       "civil_state",
                                                       "nautical_state",
                                                       "astronomical_state",
                                                       "h_state"};

const char* StateWord(SunLevelState state) {
  switch (state) {
    case SunLevelState::kAboveAllDay:
      return "above-all-day";
    case SunLevelState::kBelowAllDay:
      return "below-all-day";
    case SunLevelState::kCrosses:
      break;
  }
  return nullptr;
}

void WriteSun(const SunRun& run, ValueTexts& values) {
  const SunInput& input = *run.read;
  const SunDay& day = *run.solution;
  // The next value, cleared, to be written.
  const auto value = [&]() -> std::string& { return values.add(); };
  const auto none = [&] { values.addNone(); };
  SunIsoTexts iso(input.date);
  const auto times = [&](const AtMostTwo<ClockTime>& events) {
    if (events.empty()) return none();
    std::string& text = value();
    iso.Append(text, events[0]);
    if (events.size() == 2) {
      text += ';';
      iso.Append(text, events[1]);
    }
  };
  const auto level = [&day](SunLevel which) -> const SunCrossings& { return day.level(which); };

  // The date of the record, which a time's date need not show (a time may be missing).
  value() = SunDateText(input.date);
  value() = input.zone.name();
  value() = DegreesText(input.altitude);
  times(level(SunLevel::kAstronomical).rising);
  times(level(SunLevel::kNautical).rising);
  times(level(SunLevel::kCivil).rising);
  times(level(SunLevel::kSunrise).rising);
  if (day.noons.empty()) {
    none();
    none();
  } else {
    std::string& noons = value();
    iso.Append(noons, day.noons[0].time);
    if (day.noons.size() == 2) {
      noons += ';';
      iso.Append(noons, day.noons[1].time);
    }
    std::string& altitudes = value();
    altitudes = DegreesText(day.noons[0].altitude);
    if (day.noons.size() == 2) altitudes += ";" + DegreesText(day.noons[1].altitude);
  }
  times(level(SunLevel::kSunrise).setting);
  times(level(SunLevel::kCivil).setting);
  times(level(SunLevel::kNautical).setting);
  times(level(SunLevel::kAstronomical).setting);
  times(level(SunLevel::kUser).rising);
  times(level(SunLevel::kUser).setting);
  value() = DurationText(day.dayLength);
  for (const SunLevel which : {SunLevel::kSunrise, SunLevel::kCivil, SunLevel::kNautical,
                               SunLevel::kAstronomical, SunLevel::kUser}) {
    const char* word = StateWord(level(which).state);
    if (word == nullptr) {
      none();
    } else {
      value() = word;
    }
  }
}

}  // namespace

ReportColumns<LoxodromeRun> LoxodromeColumns(AngleNotation notation) {
  if (notation == AngleNotation::kDms) return {kLoxodromeDmsColumns, &WriteLoxodromeDms};
  return {kLoxodromeDecimalColumns, &WriteLoxodromeDecimal};
}

ReportColumns<TwilightRun> TwilightColumns(AngleNotation) {
  return {kTwilightColumns, &WriteTwilight};
}

ReportColumns<WeekdayRun> WeekdayColumns(AngleNotation) { return {kWeekdayColumns, &WriteWeekday}; }

ReportColumns<SunRun> SunColumns(AngleNotation) { return {kSunColumns, &WriteSun}; }

}  // namespace velunor
