#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace velunor {

// How angles are typed: degrees, minutes and seconds in masked fields, or decimal numbers.
enum class InputKind : std::uint8_t { ikMinSec, ikDecimal };

// The platform's plain message box (one text, an OK button), handed in by the caller.
using ShowPlainMessage = std::function<void(const std::string& text)>;

// How a report run ended, when it did not end in a FloatingPointError.
enum class ReportOutcome : std::uint8_t {
  kLines,    // the report wrote its lines
  kMessage,  // it showed a message and left the lines as they were
  kStopped,  // it stopped silently and left the lines as they were
};

}  // namespace velunor
