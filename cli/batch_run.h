#pragma once

#include <cstdint>
#include <stdexcept>

#include "cli/command_line.h"
#include "cli/progress_line.h"

namespace velunor::cli {

struct BatchTotals {
  std::uint64_t cases = 0;
  std::uint64_t casesWithoutLines = 0;  // every status but ok
};

// A thread of the batch would compute at another x87 precision or rounding than the thread
// that started it, so its results could differ from the single-case form's.
class WorkerPrecisionError : public std::runtime_error {
 public:
  WorkerPrecisionError();
};

// Runs a report on every case of `inputFd`, one case a line, on all cores, and writes one
// record per case to `outputFd` in input order (tsv first writes its header). Holds a bounded
// number of lines and records whatever the length of the input. A line that gives no case is
// a bad-line record; the run goes on. Throws std::system_error when reading or writing fails,
// WorkerPrecisionError as above; the records of the lines before stay written. `progress`
// may be null.
BatchTotals ProcessBatch(const RunBatch& batch, int inputFd, int outputFd, ProgressLine* progress);

}  // namespace velunor::cli
