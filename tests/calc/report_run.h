#pragma once

// Runs a report as a window does: on a result box that still holds an earlier run's lines,
// with the messages it shows collected.

#include <string>
#include <vector>

#include "calc/report_run.h"
#include "calc/result_lines.h"

namespace velunor::testing_support {

struct ReportRun {
  ReportOutcome outcome;
  std::vector<std::string> lines;
  std::vector<std::string> messages;
};

// Lines from an earlier run, to show what a run keeps, clears or replaces.
inline const std::vector<std::string> kEarlierLines{"", " earlier result "};

// `report(lines, showPlainMessage)` runs the report and returns its outcome.
template <typename Report>
ReportRun RunOnEarlierLines(Report&& report) {
  VectorResultLines lines;
  for (const std::string& line : kEarlierLines) lines.append(line);
  ReportRun run{};
  run.outcome = report(lines, [&run](const std::string& text) { run.messages.push_back(text); });
  run.lines = lines.lines();
  return run;
}

}  // namespace velunor::testing_support
