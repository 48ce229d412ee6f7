#pragma once

#include <cstddef>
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

// How a batch writes its records.
enum class BatchFormat : std::uint8_t { kTsv, kJsonl, kText };

// A report to run on the field texts that the arguments give.
struct RunReport {
  Report report = Report::kLoxodrome;
  InputKind kind = InputKind::ikDecimal;
  std::vector<std::string> fields;     // masked texts when kind is ikMinSec
  std::optional<std::string> svgFile;  // --svg: where the picture of the case goes
};

// A report to run on every case that standard input holds, one case a line.
struct RunBatch {
  Report report = Report::kLoxodrome;
  InputKind kind = InputKind::ikDecimal;
  BatchFormat format = BatchFormat::kTsv;
};

struct ShowHelp {};

struct UsageError {
  std::string reason;
};

using Command = std::variant<RunReport, RunBatch, ShowHelp, UsageError>;

// The arguments after the program's name. Options ("--dms", "--batch", "--format F",
// "--svg FILE") stand
// right after the report's name, in any order; the first argument that is not one of them
// begins the field texts, also when it begins with "-".
Command ParseCommandLine(std::span<const std::string_view> arguments);

// The masked field text for an angle argument of --dms: a 14-character masked text as it
// stands, or the short form [+|-]D[:M[:S]] written into the mask. Nothing for any other text.
std::optional<std::string> MaskedAngleText(std::string_view argument);

// Why the angle at 1-based position `angleNumber` is not a --dms angle.
std::string NotAnAngleReason(std::size_t angleNumber);

// The name a report has on the command line, its number of fields and their names
// ("LAT1 LON1 LAT2 LON2").
std::string_view ReportName(Report report);
std::size_t FieldCount(Report report);
std::string_view FieldNames(Report report);

extern const std::string_view kUsage;

}  // namespace velunor::cli
