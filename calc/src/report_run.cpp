#include "calc/report_run.h"

#include <utility>

namespace velunor {

std::string_view RunEnd::failureName() const {
  if (!failure) return {};
  // The zero-divide case leaves the switch and shares the final return.
  switch (*failure) {
    case FloatingPointFailure::kOverflow:
      return "EOverflow";
    case FloatingPointFailure::kInvalidOp:
      return "EInvalidOp";
    case FloatingPointFailure::kZeroDivide:
      break;
  }
  return "EZeroDivide";
}

void RecordFailure(RunEnd& run, const FloatingPointError& error) {
  run.outcome = ReportOutcome::kFailure;
  run.failure = error.failure();
  run.message = error.what();
}

void RecordMessage(RunEnd& run, std::string message) {
  run.outcome = ReportOutcome::kMessage;
  run.message = std::move(message);
  run.lines.clear();
}

}  // namespace velunor
