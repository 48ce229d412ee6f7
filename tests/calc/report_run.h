#pragma once

// What a window shows of a report run: a result box that still held an earlier run's lines
// takes the run's lines where the run replaces them and keeps the earlier ones otherwise, and
// a message box shows the run's message.

#include <string>
#include <vector>

#include "calc/report_run.h"

namespace velunor::testing_support {

struct ReportRun {
  ReportOutcome outcome;
  std::vector<std::string> lines;
  std::vector<std::string> messages;
  std::string failureName;  // "EOverflow"..., for kFailure
};

// Lines from an earlier run, to show what a run keeps, clears or replaces.
inline const std::vector<std::string> kEarlierLines{"", " earlier result "};

// `report()` returns a run of a report.
template <typename Report>
ReportRun RunOnEarlierLines(Report&& report) {
  const auto result = report();
  const RunEnd& end = result;
  ReportRun run{end.outcome,
                end.replacesLines() ? end.lines : kEarlierLines,
                {},
                std::string(end.failureName())};
  if (end.outcome == ReportOutcome::kMessage) run.messages.push_back(end.message);
  return run;
}

}  // namespace velunor::testing_support
