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

#include "calc/clock_zone.h"
#include "calc/report_columns.h"
#include "calc/report_run.h"
#include "calc/reports.h"
#include "cli/command_line.h"

namespace velunor::cli {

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
std::span<const std::string_view> ValueColumns(ReportIndex report, AngleNotation kind);

// The texts of a case, one per field of the report's description: the given ones from the
// case, the optional ones from the case where a batch line adds them, else from `options`,
// else their defaults (DefaultText: the system's zone for a zone). Made once for many cases.
class CaseTexts {
 public:
  CaseTexts(ReportIndex report, AngleNotation kind, const OptionTexts& options);
  // The texts point into the optional texts' strings, which a move leaves where they are (a
  // vector moved keeps its elements) and a copy would not.
  CaseTexts(const CaseTexts&) = delete;
  CaseTexts& operator=(const CaseTexts&) = delete;
  CaseTexts(CaseTexts&&) = default;
  CaseTexts& operator=(CaseTexts&&) = default;

  // `given` holds the fields every case gives, then any a batch line may add, in order; the
  // result stays valid until the next call.
  std::span<const std::string_view> Of(std::span<const std::string_view> given);

 private:
  std::vector<std::string> optional_;  // per field: the text of an optional one
  // The fields a case gives, in order: those every case gives and those a batch line may add,
  // each with whether it is one of the second kind.
  struct FromCase {
    std::size_t field;
    bool lineMayAdd;
  };
  std::vector<FromCase> fromCase_;
  // Per field, its text from the last call; the fields no case gives always hold their
  // optional texts, so that a call writes only those a case gives.
  std::vector<std::string_view> texts_;
};

// Runs cases of one report and input kind. One runner serves one thread at a time.
class CaseRunner {
 public:
  // `options` are what the command line gave the report's optional fields.
  CaseRunner(ReportIndex report, AngleNotation kind, bool keepLines,
             const OptionTexts& options = {});

  // `fields` holds the report's given fields and any a batch line adds (CaseTexts): plain
  // texts, or masked texts for the angles when the kind is kDms. Raises nothing: a
  // floating-point failure is the status kFailure.
  void Run(std::span<const std::string_view> fields, CaseResult& result);

  // The last case's run, given to `use` as the report's Run (a value of `Report::Run`), with the
  // report's traits; `use` is called as use(traits, run).
  template <class Use>
  decltype(auto) RunAndUse(std::span<const std::string_view> fields, Use&& use) {
    return RunAndUse(Case(fields), use);
  }

 private:
  template <class Use>
  decltype(auto) RunAndUse(const ReportCase& c, Use&& use) {
    return VisitReport(report_, [&](auto traits) {
      using Traits = decltype(traits);
      return use(traits, Traits::RunCase(c));
    });
  }
  ReportCase Case(std::span<const std::string_view> fields,
                  std::vector<std::string>* spareLines = nullptr);
  // The run's status, message and (when kept) lines, which are moved out of the run; true when
  // it has values.
  bool TakeEnd(RunEnd& run, CaseResult& result) const;

  ReportIndex report_;
  AngleNotation kind_;
  bool keepLines_;
  CaseTexts texts_;
  // Held apart, so that it stays where it is wherever the runner moves.
  std::unique_ptr<ClockZoneCache> zones_ = std::make_unique<ClockZoneCache>();
  // The lines of an earlier case, whose room Run lends the next case's run (ReportCase).
  std::vector<std::string> spareLines_;
};

}  // namespace velunor::cli
