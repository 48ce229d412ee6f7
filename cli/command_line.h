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

namespace velunor::cli {

enum class Report : std::uint8_t { kLoxodrome, kTwilight, kWeekday, kSun };

// How a batch writes its records.
enum class BatchFormat : std::uint8_t { kTsv, kJsonl, kText };

// The texts the Sun's report takes from options rather than from the case: --tz and --h.
// Without --tz the caller puts in the system's zone; without --h, the report's default h.
struct SunOptions {
  std::optional<std::string> zone;
  std::optional<std::string> altitude;  // a masked text with --dms
};

// The default of --h, as a decimal and as a masked text.
inline constexpr std::string_view kDefaultSunAltitude = "-0.85";
inline constexpr std::string_view kDefaultSunAltitudeMasked = " -000* 51' 00\"";

// A report to run on the field texts that the arguments give.
struct RunReport {
  Report report = Report::kLoxodrome;
  AngleNotation kind = AngleNotation::kDecimal;
  std::vector<std::string> fields;     // masked texts when kind is ikMinSec (not the date)
  std::optional<std::string> svgFile;  // --svg: where the picture of the case goes
  SunOptions sun;
  // --days N (the Sun's report): N records, one a date from the given one on, in `format`.
  std::uint32_t days = 0;
  BatchFormat format = BatchFormat::kTsv;
};

// A report to run on every case that standard input holds, one case a line.
struct RunBatch {
  Report report = Report::kLoxodrome;
  AngleNotation kind = AngleNotation::kDecimal;
  BatchFormat format = BatchFormat::kTsv;
  SunOptions sun;  // the zone for lines that give none, and h
};

// The most dates --days runs: 400 years, the whole range of the Sun's report.
inline constexpr std::uint32_t kMaxSunDays = 146097;

struct ShowHelp {};
struct ShowVersion {};

struct UsageError {
  std::string reason;
};

using Command = std::variant<RunReport, RunBatch, ShowHelp, ShowVersion, UsageError>;

// The arguments after the program's name. Options ("--dms", "--batch", "--format F",
// "--svg FILE", and for the Sun's report "--tz ZONE", "--h ALT", "--days N") stand right after
// the report's name, in any order; the first argument that is not one of them begins the
// field texts, also when it begins with "-". The Sun's report also takes its options after its
// three field texts.
Command ParseCommandLine(std::span<const std::string_view> arguments);

// Why the angle at 1-based position `angleNumber` is not a --dms angle.
std::string NotAnAngleReason(std::size_t angleNumber);

// The name a report has on the command line, its number of fields and their names
// ("LAT1 LON1 LAT2 LON2"). A batch line of the Sun's report may add a fourth field, the zone.
std::string_view ReportName(Report report);
std::size_t FieldCount(Report report);
std::string_view FieldNames(Report report);

// The --help text: the marked parts of the manual page docs/man/velunor-calc.1.scd, taken at
// build time; change it there.
extern const std::string_view kUsage;

}  // namespace velunor::cli
