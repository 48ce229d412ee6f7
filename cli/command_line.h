#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/report_run.h"
#include "calc/reports.h"

namespace velunor::cli {

// How a batch writes its records.
enum class BatchFormat : std::uint8_t { kTsv, kJsonl, kText };

// The texts the options of a report's own gave its optional fields (--tz, --h), one per field
// of its description (masked texts for angles with --dms); none where the option was not given,
// and then the field has its default. May be empty: no option given.
using OptionTexts = std::vector<std::optional<std::string>>;

// A report to run on the field texts that the arguments give.
struct RunReport {
  ReportIndex report = 0;
  AngleNotation kind = AngleNotation::kDecimal;
  // The fields every case gives, in order: masked texts for the angles with kDms.
  std::vector<std::string> fields;
  OptionTexts options;
  std::optional<std::string> svgFile;  // --svg: where the picture of the case goes
  // The report's repetition (--days N): N records, one a step of its field from the given
  // text on, in `format`; 0: a single case.
  std::uint32_t repeat = 0;
  BatchFormat format = BatchFormat::kTsv;
};

// A report to run on every case that standard input holds, one case a line.
struct RunBatch {
  ReportIndex report = 0;
  AngleNotation kind = AngleNotation::kDecimal;
  BatchFormat format = BatchFormat::kTsv;
  OptionTexts options;  // for every line: what a line does not give itself
};

struct ShowHelp {};
struct ShowVersion {};

struct UsageError {
  std::string reason;
};

using Command = std::variant<RunReport, RunBatch, ShowHelp, ShowVersion, UsageError>;

// The arguments after the program's name. Options ("--dms", "--batch", "--format F",
// "--svg FILE", and those of the report's own description: "--tz ZONE", "--h ALT",
// "--days N") stand right after the report's name, in any order; the first argument that is
// not one of them begins the field texts, also when it begins with "-". A report with options
// of its own also takes options after its field texts.
Command ParseCommandLine(std::span<const std::string_view> arguments);

// Why the angle at 1-based position `angleNumber` among a case's angles is not a --dms angle.
std::string NotAnAngleReason(std::size_t angleNumber);

// The usage lines, as the manual page's synopsis gives them: one a report, from the
// descriptions, then the forms every report has.
std::string UsageSynopsis();

// The --help text: the marked parts of the manual page docs/man/velunor-calc.1.scd, taken at
// build time; change it there.
extern const std::string_view kUsage;

}  // namespace velunor::cli
