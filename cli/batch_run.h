#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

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

// How a signal handler stops a running batch between two records, so that the output never
// ends inside one. The handler stores its signal and, when `writing` is false, ends the process
// itself; otherwise the writer finishes the record it is writing, writes no more and
// ProcessBatch throws BatchStopped. Both members are lock-free, as a handler needs.
struct StopRequest {
  std::atomic<int> signal{0};
  std::atomic<bool> writing{false};
};

// A StopRequest stopped the batch after the record it names was written whole.
class BatchStopped : public std::runtime_error {
 public:
  explicit BatchStopped(int signal);
  int signal() const { return signal_; }

 private:
  int signal_;
};

// Writes records to `fd`, `ends` the offset in `records` just past each. Once `stop` (when
// given) holds a signal, the record being written is finished and no further one begun; then
// BatchStopped is thrown. Throws std::system_error at the first write that fails, with the
// system's reason ("No space left on device", "Broken pipe").
void WriteRecords(int fd, std::string_view records, const std::vector<std::size_t>& ends,
                  StopRequest* stop);

// Runs a report on every case of `inputFd`, one case a line, on all cores, and writes one
// record per case to `outputFd` in input order (tsv first writes its header). Holds a bounded
// number of lines and records whatever the length of the input. A line that gives no case is
// a bad-line record; the run goes on. Throws std::system_error when reading or writing fails,
// WorkerPrecisionError as above; the records of the lines before stay written; BatchStopped
// when `stop` asked for it. `progress` and `stop` may be null.
BatchTotals ProcessBatch(const RunBatch& batch, int inputFd, int outputFd, ProgressLine* progress,
                         StopRequest* stop = nullptr);

}  // namespace velunor::cli
