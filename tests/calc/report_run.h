#pragma once

// What a window shows of a report run: a result box that still held an earlier run's lines
// takes the run's lines where the run replaces them and keeps the earlier ones otherwise, and
// a message box shows the run's message.

#include <cstddef>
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

// Lines an earlier run left, as a runner of many cases lends them to the next run
// (ReportCase::spareLines), in each of the shapes it may lend them: none, fewer than a run
// writes with a stale text, as many as the Sun's each longer than a line, many more with a few
// of much room.
inline constexpr std::size_t kSpareLineShapes = 4;
inline std::vector<std::string> SpareLinesOfShape(std::size_t shape) {
  std::vector<std::string> lines;
  switch (shape) {
    case 0:
      break;
    case 1:
      lines = {"", " stale header "};
      break;
    case 2:
      for (std::size_t i = 0; i < 14; ++i) lines.push_back(std::string(150 + i, 'x'));
      break;
    default:
      lines.resize(40, "  Ranní astronomický soumrak od:    stale");
      lines[0].reserve(4096);
      lines[5] = std::string(5000, 'y');
      lines[13].reserve(100000);
      lines[20] = std::string(3000, 'z');
  }
  return lines;
}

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
