#pragma once

// The values of a report run in named columns, for tables of many runs: each value the text
// the report prints for it (the same digits, "." as the decimal point), beside the reports'
// lines (report_text.h). A column table holds the names in order and the function that writes
// a run's values in that order.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/loxodrome.h"
#include "calc/report_run.h"
#include "calc/sun.h"
#include "calc/twilight.h"
#include "calc/weekday.h"

namespace velunor {

// The values of one run in column order; a value the run does not have (an hour angle where
// the Sun never reaches the altitude) has no text. Keeps its strings from run to run, so that
// a table of many runs does not allocate for each.
class ValueTexts {
 public:
  void clear() { size_ = 0; }
  // An empty text at the end, to be written.
  std::string& add() {
    if (size_ == values_.size()) values_.emplace_back();
    Value& value = values_[size_++];
    value.present = true;
    value.text.clear();
    return value.text;
  }
  void addNone() {
    add();
    values_[size_ - 1].present = false;
  }
  std::size_t size() const { return size_; }
  // The text of value `index`, or nullptr where the value is none.
  const std::string* at(std::size_t index) const {
    return index < size_ && values_[index].present ? &values_[index].text : nullptr;
  }

 private:
  // A batch writes a run's values and reads them back for every case: each flag beside its
  // text, rather than packed bits that every value reads and rewrites.
  struct Value {
    std::string text;
    bool present = true;
  };
  std::vector<Value> values_;
  std::size_t size_ = 0;
};

template <typename Run>
struct ReportColumns {
  std::span<const std::string_view> names;
  // Appends the values of a run that ended in its lines (kLines), one per name. Raises nothing.
  void (*write)(const Run& run, ValueTexts& values);
};

// Decimal input: orthodrome_km, loxodrome_km, difference_km, course_deg, true_course_deg.
// Masked input: lat1_deg, lon1_deg, lat2_deg, lon2_deg (as read, one decimal), the three
// distances, course_d, course_m, course_s, true_course_deg (four decimals, 0 up to 360 clockwise
// from north).
ReportColumns<LoxodromeRun> LoxodromeColumns(AngleNotation notation);

// h_deg, then for the rows h, horizon, civil, nautical, astronomical: ROW_t_deg, ROW_t_h,
// ROW_t_m, ROW_t_s, for each row after h ROW_since_h, ROW_since_m, ROW_since_s, and ROW_sun
// ("not-crossed", "all-night", or none where the row has an hour angle).
ReportColumns<TwilightRun> TwilightColumns(AngleNotation notation);

// weekday (the Czech name, without blanks), weekday_number (0 Sunday to 6 Saturday).
ReportColumns<WeekdayRun> WeekdayColumns(AngleNotation notation);

// zone, h_deg, the times of astronomical_dawn, nautical_dawn, civil_dawn, sunrise, noon (with
// noon_altitude_deg), sunset, civil_dusk, nautical_dusk, astronomical_dusk, h_rising and
// h_setting in ISO 8601 with the offset (two of a kind separated by ";"), day_length, and
// the states of the five levels (sun_state ... h_state: "above-all-day", "below-all-day", or
// none where the level is crossed).
ReportColumns<SunRun> SunColumns(AngleNotation notation);

}  // namespace velunor
