#pragma once

// One case of a batch: the texts of a report's input fields read, solved and written with the
// layers of the calculations (field reading, solver, report text), giving at once the status
// the report ends in, the values it prints, one text each, and, when asked, its lines exactly
// as the single-case form prints them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/field_reading.h"
#include "calc/report.h"
#include "calc/sun.h"
#include "calc/sun_text.h"
#include "cli/command_line.h"

namespace velunor::cli {

enum class CaseStatus : std::uint8_t {
  kOk,       // the report wrote its lines
  kMessage,  // it showed a message
  kStopped,  // it stopped without a result
  kFailure,  // a floating-point failure ended it
  kBadLine,  // the line gave no case: wrong number of fields, too long, not UTF-8, ...
};

// The values of a case in the order of its report's columns (ValueColumns); a value the case
// does not have (an hour angle where the Sun never reaches the altitude) has no text. Keeps
// its strings from case to case, so that a batch does not allocate for each.
class ValueTexts {
 public:
  void clear() { size_ = 0; }
  std::string& add();  // an empty text at the end, to be written
  void addNone();
  std::size_t size() const { return size_; }
  // The text of value `index`, or nullptr where the value is none.
  const std::string* at(std::size_t index) const;

 private:
  std::vector<std::string> texts_;
  std::vector<bool> present_;
  std::size_t size_ = 0;
};

struct CaseResult {
  CaseStatus status = CaseStatus::kOk;
  std::string_view failureName;  // the failure's type name ("EOverflow") for kFailure
  std::string message;           // as the report showed it, or why the case stopped or failed
  ValueTexts values;             // kOk only
  // The lines the single-case form writes to standard output, kept when the runner was asked
  // for them: a failure keeps the lines written before it.
  std::vector<std::string> lines;
};

// The word of a status in the records: "ok", "message", "stopped", the failure's name,
// "bad-line".
std::string_view StatusWord(const CaseResult& result);

// The names of a report's values in record order; they depend on the input kind where the
// report prints different things for it.
std::span<const std::string_view> ValueColumns(Report report, InputKind kind);

// Runs cases of one report and input kind. Each runner keeps its scratch texts, so one runner
// serves one thread at a time.
class CaseRunner {
 public:
  // `sun` gives the Sun's report its zone where a case names none (the caller puts the
  // system's zone there when the user gave no --tz) and h.
  CaseRunner(Report report, InputKind kind, bool keepLines, SunOptions sun = {});

  // `fields` holds FieldCount(report) texts: plain texts, or masked texts when the kind is
  // ikMinSec (the Sun's date stays as it is); for the Sun's report a fourth, the zone, may
  // follow. Never raises a FloatingPointError: it becomes the status kFailure.
  void Run(std::span<const std::string_view> fields, CaseResult& result);

 private:
  void RunLoxodrome(CaseResult& result);
  void RunTwilight(CaseResult& result);
  void RunWeekday(std::span<const std::string_view> fields, CaseResult& result);
  void RunSunCase(std::span<const std::string_view> fields, CaseResult& result);
  void AppendLine(CaseResult& result, std::string line) const;

  Report report_;
  InputKind kind_;
  bool keepLines_;
  AngleFields<4> loxodromeFields_;
  AngleFields<3> twilightFields_;
  SunOptions sun_;
  SunFields sunFields_;
  std::vector<SunValue> sunValues_;
};

}  // namespace velunor::cli
