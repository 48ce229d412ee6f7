#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/report.h"

namespace velunor::cli {

enum class Report : std::uint8_t { kLoxodrome, kTwilight, kWeekday };

// A report to run on the field texts that the arguments give.
struct RunReport {
  Report report = Report::kLoxodrome;
  InputKind kind = InputKind::ikDecimal;
  std::vector<std::string> fields;     // masked texts when kind is ikMinSec
  std::optional<std::string> svgFile;  // --svg: where the picture of the case goes
};

struct ShowHelp {};

struct UsageError {
  std::string reason;
};

using Command = std::variant<RunReport, ShowHelp, UsageError>;

// The arguments after the program's name. Only "--dms" and "--svg FILE" right after a report's
// name are options; every other argument is a field text, also one that begins with "-".
Command ParseCommandLine(std::span<const std::string_view> arguments);

// The masked field text for an angle argument of --dms: a 14-character masked text as it
// stands, or the short form [+|-]D[:M[:S]] written into the mask. Nothing for any other text.
std::optional<std::string> MaskedAngleText(std::string_view argument);

extern const std::string_view kUsage;

}  // namespace velunor::cli
