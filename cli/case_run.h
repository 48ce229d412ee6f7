#pragma once

// One case of velunor-calc: a report run on the texts of its input fields, and what a record of
// it holds: the status the run ends in, its values in the report's columns, and, when asked,
// its lines exactly as the single-case form prints them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/loxodrome.h"
#include "calc/report_columns.h"
#include "calc/report_run.h"
#include "calc/sun.h"
#include "calc/twilight.h"
#include "calc/weekday.h"
#include "cli/command_line.h"

namespace velunor::cli {

// What a case takes from the command line rather than from its fields.
struct CaseSettings {
  AngleNotation notation = AngleNotation::kDecimal;
  SunOptions sun;          // the Sun's report: the zone where a case names none, and h
  bool writeLines = true;  // false: a report may leave its lines out (only values are shown)
  // The zones the Sun's cases have named so far, kept by a runner of many cases; none: each
  // case finds its own.
  ClockZoneCache* zones = nullptr;
};

// A report as velunor-calc runs it: its run on the field texts (FieldCount(report) of them, in
// the order of FieldNames; masked texts for kDms; the Sun's report may take a fourth, the
// zone) and its column table.
template <typename Run>
struct CalcReport {
  Run (*run)(std::span<const std::string_view> fields, const CaseSettings& settings);
  ReportColumns<Run> (*columns)(AngleNotation notation);
};

// The Sun's report on a case: the date, latitude and longitude, and the zone when given.
SunRun RunSunCase(std::span<const std::string_view> fields, const CaseSettings& settings);

// Calls `visit` with the CalcReport of `report`; every report is one case here.
template <typename Visit>
decltype(auto) VisitReport(Report report, Visit&& visit) {
  switch (report) {
    case Report::kLoxodrome:
      return visit(CalcReport<LoxodromeRun>{
          [](std::span<const std::string_view> f, const CaseSettings& settings) {
            return RunLoxodrome({settings.notation, {f[0], f[1], f[2], f[3]}, settings.writeLines});
          },
          &LoxodromeColumns});
    case Report::kTwilight:
      return visit(CalcReport<TwilightRun>{
          [](std::span<const std::string_view> f, const CaseSettings& settings) {
            return RunTwilight({settings.notation, {f[0], f[1], f[2]}, settings.writeLines});
          },
          &TwilightColumns});
    case Report::kWeekday:
      return visit(CalcReport<WeekdayRun>{
          [](std::span<const std::string_view> f, const CaseSettings& settings) {
            return RunWeekday({f[0], f[1], f[2], settings.writeLines});
          },
          &WeekdayColumns});
    case Report::kSun:
      break;
  }
  return visit(CalcReport<SunRun>{&RunSunCase, &SunColumns});
}

enum class CaseStatus : std::uint8_t {
  kOk,       // the report wrote its lines
  kMessage,  // it showed a message
  kStopped,  // it stopped without a result
  kFailure,  // a floating-point failure ended it
  kBadLine,  // the line gave no case: wrong number of fields, too long, not UTF-8, ...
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
std::span<const std::string_view> ValueColumns(Report report, AngleNotation kind);

// Runs cases of one report and input kind. One runner serves one thread at a time.
class CaseRunner {
 public:
  // `sun` gives the Sun's report its zone where a case names none (the caller puts the
  // system's zone there when the user gave no --tz) and h.
  CaseRunner(Report report, AngleNotation kind, bool keepLines, SunOptions sun = {});

  // `fields` holds FieldCount(report) texts: plain texts, or masked texts when the kind is
  // kDms. Raises nothing: a floating-point failure is the status kFailure.
  void Run(std::span<const std::string_view> fields, CaseResult& result);

 private:
  // The run's status, message and (when kept) lines; true when it has values.
  bool TakeEnd(const RunEnd& run, CaseResult& result) const;

  Report report_;
  // Held apart, so that settings_.zones stays valid wherever the runner moves.
  std::unique_ptr<ClockZoneCache> zones_ = std::make_unique<ClockZoneCache>();
  CaseSettings settings_;
};

}  // namespace velunor::cli
