/*
 * Draws a batch's progress over itself on one line, with the time and the output function both
 * supplied by the caller.
 */
#include "cli/progress_line.h"

#include <string>

namespace velunor::cli {

namespace {

constexpr ProgressLine::Clock::duration kInterval = std::chrono::milliseconds(100);

// Back to the start of the line, and everything after the cursor cleared.
constexpr std::string_view kReturn = "\r";
constexpr std::string_view kClearToEnd = "\x1b[K";

}  // namespace

ProgressLine::ProgressLine(Write write, std::uint64_t inputBytes, Clock::time_point start)
    : write_(std::move(write)),
      inputBytes_(inputBytes),
      start_(start),
      nextUpdate_(start + kInterval) {}

void ProgressLine::Update(std::uint64_t cases, std::uint64_t bytesRead, Clock::time_point now) {
  if (now < nextUpdate_) return;
  // Counted from this write, not from the missed deadline, so a late call is not followed by a
  // burst of catch-up writes.
  nextUpdate_ = now + kInterval;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // An empty input counts as done, which also avoids dividing by zero; 50 of 200 bytes gives 5000
  // / 200 = 25.
  const std::uint64_t percent =
      inputBytes_ == 0 ? 100 : std::min<std::uint64_t>(100, bytesRead * 100 / inputBytes_);
  const auto rate =
      static_cast<std::uint64_t>(seconds > 0 ? static_cast<double>(cases) / seconds : 0);
  std::string line(kReturn);
  line += "velunor-calc: " + std::to_string(cases) + " cases, " + std::to_string(percent) +
          " % of the input, " + std::to_string(rate) + " cases/s";
  // Clears what a longer previous line left behind, as when the rate drops from 1000 to 999.
  line += kClearToEnd;
  write_(line);
  shown_ = true;
}

void ProgressLine::Erase() {
  if (!shown_) return;
  write_(std::string(kReturn) + std::string(kClearToEnd));
  shown_ = false;
}

}  // namespace velunor::cli
