#pragma once

// What a window shows of a report run: a result box that still held an earlier run's lines
// takes the run's lines where the run replaces them and keeps the earlier ones otherwise, and
// a message box shows the run's message.

#include <gtest/gtest.h>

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

// A run handed spare lines against `alone`, the same case's run without them. With spare lines of
// every shape above and `earlierRunsLines` (an earlier run's own), and with its lines asked for
// and not, the run ends as `alone` does, with its message and its lines (none when not asked
// for); a run that writes none (not asked for, or ending in a message) leaves the spare lines as
// they were. `run(spare, writeLines)` runs the case on them and returns its run.
template <typename RunCase>
void ExpectSpareLinesChangeNoLine(const RunEnd& alone,
                                  const std::vector<std::string>& earlierRunsLines, RunCase run) {
  for (std::size_t shape = 0; shape <= kSpareLineShapes; ++shape) {
    const std::vector<std::string> given =
        shape < kSpareLineShapes ? SpareLinesOfShape(shape) : earlierRunsLines;
    for (const bool writeLines : {true, false}) {
      SCOPED_TRACE("spare lines of shape " + std::to_string(shape) +
                   (writeLines ? "" : ", no lines asked for"));
      std::vector<std::string> spare = given;
      const auto result = run(&spare, writeLines);
      const RunEnd& end = result;
      EXPECT_EQ(end.outcome, alone.outcome);
      EXPECT_EQ(end.message, alone.message);
      EXPECT_EQ(end.firstLineLast, writeLines && alone.firstLineLast);
      EXPECT_EQ(end.lines, writeLines ? alone.lines : std::vector<std::string>());
      if (!writeLines || alone.outcome == ReportOutcome::kMessage) {
        EXPECT_EQ(spare, given);
      }
    }
  }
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
