#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

namespace velunor::cli {

// One line on a terminal that tells how far a batch has come: cases done, percent of the
// input file, cases per second. Rewritten in place at most ten times a second, the first
// time a tenth of a second after the start (a short batch shows nothing), and erased at the
// end.
class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;
  using Write = std::function<void(std::string_view text)>;

  // `inputBytes` is what the input file holds from where the batch starts reading.
  ProgressLine(Write write, std::uint64_t inputBytes, Clock::time_point start);

  void Update(std::uint64_t cases, std::uint64_t bytesRead, Clock::time_point now);

  // Takes the line away, if one was shown.
  void Erase();

 private:
  Write write_;
  std::uint64_t inputBytes_;
  Clock::time_point start_;
  Clock::time_point nextUpdate_;
  bool shown_ = false;
};

}  // namespace velunor::cli
