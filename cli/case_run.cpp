#include "cli/case_run.h"

#include <charconv>
#include <optional>

#include "calc/angles.h"
#include "calc/fp_errors.h"
#include "calc/number_text.h"
#include "calc/report_text.h"
#include "calc/solvers.h"

namespace velunor::cli {

namespace {

constexpr std::string_view kStoppedMessage = "the report stopped without a result";

constexpr std::array<std::string_view, 4> kLoxodromeDecimalColumns{"orthodrome_km", "loxodrome_km",
                                                                   "difference_km", "course_deg"};

constexpr std::array<std::string_view, 10> kLoxodromeDmsColumns{
    "lat1_deg",     "lon1_deg",      "lat2_deg", "lon2_deg", "orthodrome_km",
    "loxodrome_km", "difference_km", "course_d", "course_m", "course_s"};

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

// The weekday line is " Den je " and the name with its blanks.
constexpr std::string_view kWeekdayLinePrefix = " Den je ";

void AppendWhole(std::string& text, std::int32_t value) {
  char digits[12];
  text.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

// Hours (or degrees), minutes and seconds as DmsToText writes them.
void AddHms(ValueTexts& values, const DmsValue& hms) {
  AppendWhole(values.add(), hms.Degrees);
  AppendWhole(values.add(), hms.Minutes);
  values.add() = RealToText(hms.Seconds, 0, 1);
}

void AddNone(ValueTexts& values, int count) {
  for (int i = 0; i < count; ++i) values.addNone();
}

void AddTwilightRow(ValueTexts& values, const TwilightRow& row, bool first) {
  if (row.hourAngle) {
    values.add() = RealToText(*row.hourAngle, 0, 3);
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

std::string_view WithoutBlanks(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

}  // namespace

std::string& ValueTexts::add() {
  if (size_ == texts_.size()) {
    texts_.emplace_back();
    present_.push_back(true);
  }
  present_[size_] = true;
  std::string& text = texts_[size_++];
  text.clear();
  return text;
}

void ValueTexts::addNone() {
  add();
  present_[size_ - 1] = false;
}

const std::string* ValueTexts::at(std::size_t index) const {
  return index < size_ && present_[index] ? &texts_[index] : nullptr;
}

std::string_view StatusWord(const CaseResult& result) {
  switch (result.status) {
    case CaseStatus::kOk:
      return "ok";
    case CaseStatus::kMessage:
      return "message";
    case CaseStatus::kStopped:
      return "stopped";
    case CaseStatus::kFailure:
      return result.failureName;
    case CaseStatus::kBadLine:
      break;
  }
  return "bad-line";
}

std::span<const std::string_view> ValueColumns(Report report, InputKind kind) {
  switch (report) {
    case Report::kLoxodrome:
      if (kind == InputKind::ikMinSec) return kLoxodromeDmsColumns;
      return kLoxodromeDecimalColumns;
    case Report::kTwilight:
      return kTwilightColumns;
    case Report::kWeekday:
      return kWeekdayColumns;
    case Report::kSun:
      break;
  }
  return SunValueColumns();
}

CaseRunner::CaseRunner(Report report, InputKind kind, bool keepLines, SunOptions sun)
    : report_(report), kind_(kind), keepLines_(keepLines), sun_(std::move(sun)) {}

void CaseRunner::AppendLine(CaseResult& result, std::string line) const {
  if (keepLines_) result.lines.push_back(std::move(line));
}

void CaseRunner::Run(std::span<const std::string_view> fields, CaseResult& result) {
  result.status = CaseStatus::kOk;
  result.failureName = {};
  result.message.clear();
  result.values.clear();
  result.lines.clear();

  const auto copyInto = [&](auto& angleFields) {
    auto& texts = kind_ == InputKind::ikMinSec ? angleFields.masked : angleFields.plain;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i].assign(fields[i]);
  };
  try {
    switch (report_) {
      case Report::kLoxodrome:
        copyInto(loxodromeFields_);
        RunLoxodrome(result);
        break;
      case Report::kTwilight:
        copyInto(twilightFields_);
        RunTwilight(result);
        break;
      case Report::kWeekday:
        RunWeekday(fields, result);
        break;
      case Report::kSun:
        RunSunCase(fields, result);
        break;
    }
  } catch (const FloatingPointError& error) {
    result.status = CaseStatus::kFailure;
    result.failureName = error.typeName();
    result.message = error.what();
    result.values.clear();
  }
}

// The steps and their order are those of ReportLoxodrome: the check of the decimal texts,
// the reading (which may overflow, leaving no line), the echo line of masked input, the
// solution and its four lines.
void CaseRunner::RunLoxodrome(CaseResult& result) {
  const ShowPlainMessage show = [&result](const std::string& text) { result.message = text; };
  if (!CheckAngleFields(kind_, loxodromeFields_, show)) {
    result.status = CaseStatus::kMessage;
    return;
  }
  const auto [latitude1, longitude1, latitude2, longitude2] =
      ReadAngleFields(kind_, loxodromeFields_);
  const GeoPosition first{latitude1, longitude1};
  const GeoPosition second{latitude2, longitude2};
  ValueTexts& values = result.values;
  if (kind_ == InputKind::ikMinSec) {
    for (const Real6 angle : {latitude1, longitude1, latitude2, longitude2}) {
      values.add() = RealToText(angle, 0, 1);
    }
    AppendLine(result, LoxodromeEchoLine(first, second));
    AppendLine(result, "");
  }

  const LoxodromeSolution solution = SolveLoxodrome(first, second);
  for (const Real6 distance : {solution.orthodrome, solution.loxodrome, solution.difference}) {
    values.add() = RealToText(distance, 0, 4);
  }
  if (kind_ == InputKind::ikMinSec) {
    AddHms(values, DegreesToHms(Real6::Store(solution.courseDegrees * 15.0L)));
  } else {
    values.add() = RealToText(solution.courseDegrees, 0, 4);
  }
  if (keepLines_) {
    // Decimal input puts its empty line in front once the four lines stand.
    if (kind_ == InputKind::ikDecimal) AppendLine(result, "");
    for (std::string& line : LoxodromeLines(kind_, solution)) AppendLine(result, std::move(line));
  }
}

// As ReportTwilight: the empty line first, so that a failure of the reading leaves it.
void CaseRunner::RunTwilight(CaseResult& result) {
  const ShowPlainMessage show = [&result](const std::string& text) { result.message = text; };
  if (!CheckAngleFields(kind_, twilightFields_, show)) {
    result.status = CaseStatus::kMessage;
    return;
  }
  AppendLine(result, "");
  const auto [latitude, declination, altitude] = ReadAngleFields(kind_, twilightFields_);
  const TwilightSolution solution = SolveTwilight(latitude, declination, altitude);

  ValueTexts& values = result.values;
  values.add() = RealToText(solution.altitude, 0, 3);
  for (std::size_t i = 0; i < solution.rows.size(); ++i) {
    AddTwilightRow(values, solution.rows[i], i == 0);
  }
  if (keepLines_) {
    AppendLine(result, TwilightHeaderLine(solution.altitude));
    for (const TwilightRow& row : solution.rows) AppendLine(result, TwilightRowLine(row));
  }
}

// As ReportWeekday: the year's range is judged before the month and the day are looked at.
void CaseRunner::RunWeekday(std::span<const std::string_view> fields, CaseResult& result) {
  const DateReading date = ReadDateFields(fields[0], fields[1], fields[2]);
  const auto stop = [&result] {
    result.status = CaseStatus::kStopped;
    result.message = kStoppedMessage;
  };
  if (!date.year) return stop();
  const WeekdaySolution solution =
      SolveWeekday(*date.year, date.month.value_or(1), date.day.value_or(1));
  if (solution.verdict == WeekdayVerdict::kBeforeGregorian ||
      solution.verdict == WeekdayVerdict::kTooFarAhead) {
    result.status = CaseStatus::kMessage;
    result.message = WeekdayYearMessage(solution.verdict);
    return;
  }
  if (!date.month || !date.day || solution.verdict == WeekdayVerdict::kNoMonthCode) {
    return stop();
  }

  std::string line = WeekdayLine(solution.weekday);
  result.values.add() = WithoutBlanks(std::string_view(line).substr(kWeekdayLinePrefix.size()));
  AppendWhole(result.values.add(), solution.weekday);
  AppendLine(result, "");
  AppendLine(result, std::move(line));
}

// The report runs as a value (RunSun); here its values and lines become the case's.
void CaseRunner::RunSunCase(std::span<const std::string_view> fields, CaseResult& result) {
  const bool masked = kind_ == InputKind::ikMinSec;
  auto& texts = masked ? sunFields_.angles.masked : sunFields_.angles.plain;
  sunFields_.date.assign(fields[0]);
  texts[0].assign(fields[1]);
  texts[1].assign(fields[2]);
  texts[2] =
      sun_.altitude.value_or(std::string(masked ? kDefaultSunAltitudeMasked : kDefaultSunAltitude));
  sunFields_.zone = fields.size() > 3 ? std::string(fields[3]) : sun_.zone.value_or("UTC");

  const SunRun run = RunSun(kind_, sunFields_, keepLines_);
  if (run.outcome != ReportOutcome::kLines) {
    result.status = CaseStatus::kMessage;
    result.message = run.message;
    return;
  }
  SunValues(*run.input, *run.solution, sunValues_);
  for (const SunValue& value : sunValues_) {
    if (value.none) {
      result.values.addNone();
    } else {
      result.values.add() = value.text;
    }
  }
  if (keepLines_) result.lines = run.lines;
}

}  // namespace velunor::cli
