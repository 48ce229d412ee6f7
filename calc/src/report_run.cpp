/*
 * Fills in how a run ended and carries the result to the box of lines. Recording a message drops
 * the run's lines, and showing a run replaces the box's content only when the run says so.
 */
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

ReportOutcome PutRunInBox(const RunEnd& run, ResultLines& box,
                          const ShowPlainMessage& showPlainMessage) {
  if (run.outcome == ReportOutcome::kMessage) showPlainMessage(run.message);
  if (!run.replacesLines()) return run.outcome;

  box.clear();
  // With lines A, B, C and firstLineLast set, B and C are appended and A is then inserted in
  // front, so the box still ends as A, B, C.
  const bool frontLast = run.firstLineLast && !run.lines.empty();
  for (std::size_t i = frontLast ? 1 : 0; i < run.lines.size(); ++i) box.append(run.lines[i]);
  if (frontLast) box.insertFront(run.lines.front());
  // Raised after the box is filled, so the lines worked out before the failure are already in it.
  if (run.failure) RaiseFloatingPointError(*run.failure);
  return run.outcome;
}

}  // namespace velunor
