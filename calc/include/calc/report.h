#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace velunor {

// What a calculation window computes; the values are those the window stores in Mode.
enum class AstrMode : std::uint8_t { amLoxodrome = 1, amTwilight = 2, amWeekday = 3 };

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
