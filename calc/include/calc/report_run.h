#pragma once

// A report run as a value. Each report has one function that takes the texts of its inputs and
// returns everything the run gives: how it ended and its message, the inputs as read and as
// bounded, the solution, and the lines. Every caller takes what it needs from that one value
// (a window's result box the lines, a batch the values, a picture the solution), so the
// sequence read -> solve -> write exists once, in the report. A run raises nothing: how it
// ended, a floating-point failure included, is part of the value, and showing it (a result
// box, a message box) is the caller's.
//
// The shape of a report, for one to be added:
//   - its texts: a type of its own holding the input texts (std::string_view, so that a
//     caller hands them without copying), and an AngleNotation where it reads angles;
//   - `XInputs`: the numbers read from the texts (and the same numbers as the solver bounds
//     them, when it bounds them); `XSolution`: what its solver returns (solvers.h);
//   - `using XRun = ReportRun<XInputs, XSolution>;` and `XRun RunX(texts)`, which raises
//     nothing: a floating-point failure is recorded with RecordFailure, keeping the lines
//     written before it;
//   - its lines in report_text.h, beside the other reports' lines.
// A report whose inputs are not all of one kind (a date, angles, a zone name) makes XInputs a
// struct of those values; ReportRun asks nothing of it but that it can be copied.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "calc/fp_errors.h"

namespace velunor {

// How an angle is typed: the 14-character masked text of degrees, minutes and seconds
// (" -012* 05' 07\""), or a decimal number of degrees.
enum class AngleNotation : std::uint8_t { kDms, kDecimal };

// How a report run ended.
enum class ReportOutcome : std::uint8_t {
  kLines,    // the report wrote its lines
  kMessage,  // it showed a message; a result box keeps its earlier lines
  kStopped,  // it stopped silently; a result box keeps its earlier lines
  kFailure,  // a floating-point failure ended it; a result box holds the lines written before
};

// What every run holds, whatever its report.
struct RunEnd {
  ReportOutcome outcome = ReportOutcome::kLines;
  // kMessage: the text the report shows, with its blanks; kFailure: the failure's message
  // ("Floating point overflow"); otherwise empty.
  std::string message;
  std::optional<FloatingPointFailure> failure;  // kFailure only
  // kLines: the report's lines, in order. kFailure: the lines written before the failure,
  // which are what a result box keeps. Empty for kMessage and kStopped.
  std::vector<std::string> lines;
  // The report writes its first line last, in front of the others: a result box that follows
  // the report's own steps puts `lines` from the second on, then the first in front (the
  // lines are the same either way).
  bool firstLineLast = false;

  // "EOverflow", "EInvalidOp", "EZeroDivide" for kFailure; empty otherwise.
  std::string_view failureName() const;
  // Whether a result box takes `lines` (kLines, kFailure) or keeps what it held.
  bool replacesLines() const {
    return outcome == ReportOutcome::kLines || outcome == ReportOutcome::kFailure;
  }
};

// One run of a report: the common part, the inputs and the solution, each present as far as
// the run got (a run that stopped before reading has none; one that failed while solving has
// the inputs but no solution).
template <typename Inputs, typename Solution>
struct ReportRun : RunEnd {
  std::optional<Inputs> read;     // the numbers the texts gave
  std::optional<Inputs> bounded;  // those numbers as the solver bounds them
  std::optional<Solution> solution;
};

// A value made straight in a run's storage: `run.solution.emplace(InPlace{[&] { return
// Solve(...); }})` constructs the solution where it stays (the conversion is elided), where
// emplace of the value itself would copy a temporary, reading extended values the moment they
// were stored, which waits for the stores. Whatever `make` raises leaves the optional empty.
template <typename Make>
struct InPlace {
  Make make;
  operator std::invoke_result_t<Make&>() { return make(); }
};
template <typename Make>
InPlace(Make) -> InPlace<Make>;  // spelt out for compilers without aggregate deduction

// Ends a run in the failure `error`; the lines written so far stay. Raises nothing.
void RecordFailure(RunEnd& run, const FloatingPointError& error);

// Ends a run in a message (kMessage). Raises nothing.
void RecordMessage(RunEnd& run, std::string message);

}  // namespace velunor
