/*
 * Turns the arguments into one Command, or into a UsageError at the first problem found. Two
 * tables drive it: kReports gives each report's name and fields, kOptions gives each option's name
 * and the function that stores it. ParseCommandLine finds the report, collects options into
 * GivenOptions, checks them against the report and each other, and only then builds a RunBatch or
 * RunReport. Conversion to masked texts waits until the options are read, because it depends on
 * --dms.
 */
#include "cli/command_line.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

#include "calc/angles.h"

namespace velunor::cli {

namespace {

struct ReportSyntax {
  std::string_view name;
  Report report;
  bool takesDms;
  std::size_t fieldCount;
  std::string_view fieldNames;
};

// A report needs its row here to be found by name. fieldCount must match the number of names in
// fieldNames, as the usage error shows the names while the check uses the count.
constexpr std::array kReports{
    ReportSyntax{"loxodrome", Report::kLoxodrome, true, 4, "LAT1 LON1 LAT2 LON2"},
    ReportSyntax{"twilight", Report::kTwilight, true, 3, "LAT DECL H"},
    ReportSyntax{"weekday", Report::kWeekday, false, 3, "YEAR MONTH DAY"},
    ReportSyntax{"sun", Report::kSun, true, 3, "DATE LAT LON"},
};

}  // namespace

std::string NotAnAngleReason(std::size_t angleNumber) {
  return "angle " + std::to_string(angleNumber) +
         " is neither [+|-]D[:M[:S]] nor a 14-character masked text";
}

namespace {

// The options as they were given, before they are checked against each other.
struct GivenOptions {
  // The flags and empty optionals also record that an option has not been seen yet, which is how a
  // second use is detected. Defaults are therefore filled in only when the command is built.
  bool dms = false;
  bool batch = false;
  std::optional<BatchFormat> format;
  std::optional<std::string> svgFile;
  std::optional<std::string> zone;
  std::optional<std::string> altitude;
  std::optional<std::uint32_t> days;
};

// One option: its name, whether the next argument is its value, and what it sets; `apply`
// returns the reason for a usage error, or nothing.
struct OptionSyntax {
  std::string_view name;
  bool takesValue;
  // A plain function pointer, so the lambdas in kOptions must capture nothing; whatever they set
  // goes through `options`.
  std::optional<std::string> (*apply)(GivenOptions& options, std::string_view value);
};

std::optional<std::string> SetOnce(bool& flag, std::string_view name) {
  if (flag) return std::string(name) + " given twice";
  flag = true;
  return std::nullopt;
}

constexpr std::array kOptions{
    OptionSyntax{
        "--dms", false,
        [](GivenOptions& options, std::string_view) { return SetOnce(options.dms, "--dms"); }},
    OptionSyntax{
        "--batch", false,
        [](GivenOptions& options, std::string_view) { return SetOnce(options.batch, "--batch"); }},
    OptionSyntax{"--format", true,
                 [](GivenOptions& options, std::string_view value) -> std::optional<std::string> {
                   if (options.format) return "--format given twice";
                   constexpr std::array<std::pair<std::string_view, BatchFormat>, 3> kFormats{
                       {{"tsv", BatchFormat::kTsv},
                        {"jsonl", BatchFormat::kJsonl},
                        {"text", BatchFormat::kText}}};
                   for (const auto& [name, format] : kFormats) {
                     // The match is exact, so "TSV" leaves the format unset and ends in the error
                     // below.
                     if (value == name) options.format = format;
                   }
                   if (!options.format) return "--format takes tsv, jsonl or text";
                   return std::nullopt;
                 }},
    OptionSyntax{"--svg", true,
                 [](GivenOptions& options, std::string_view value) -> std::optional<std::string> {
                   if (options.svgFile) return "--svg given twice";
                   options.svgFile = std::string(value);
                   return std::nullopt;
                 }},
    OptionSyntax{"--tz", true,
                 [](GivenOptions& options, std::string_view value) -> std::optional<std::string> {
                   if (options.zone) return "--tz given twice";
                   options.zone = std::string(value);
                   return std::nullopt;
                 }},
    OptionSyntax{"--h", true,
                 [](GivenOptions& options, std::string_view value) -> std::optional<std::string> {
                   if (options.altitude) return "--h given twice";
                   options.altitude = std::string(value);
                   return std::nullopt;
                 }},
    OptionSyntax{"--days", true,
                 [](GivenOptions& options, std::string_view value) -> std::optional<std::string> {
                   if (options.days) return "--days given twice";
                   std::uint32_t days = 0;
                   const auto [end, error] =
                       std::from_chars(value.data(), value.data() + value.size(), days);
                   // from_chars stops at the first character that is no digit, so "30x" parses as
                   // 30 with `end` short of the text's end and is refused. "+5", "-1" and an empty
                   // value fail to parse, and a number too large for 32 bits sets `error`. Zero is
                   // refused because RunReport uses days = 0 for a run without --days.
                   if (error != std::errc() || end != value.data() + value.size() || days == 0 ||
                       days > kMaxSunDays) {
                     return "--days takes a whole number from 1 to " + std::to_string(kMaxSunDays);
                   }
                   options.days = days;
                   return std::nullopt;
                 }},
};

// Null means the argument is no option, which ends the option list. That lets a negative angle
// such as "-33:51" begin the fields without any quoting or "--".
const OptionSyntax* FindOption(std::string_view argument) {
  for (const OptionSyntax& option : kOptions) {
    if (option.name == argument) return &option;
  }
  return nullptr;
}

const ReportSyntax& SyntaxOf(Report report) {
  for (const ReportSyntax& syntax : kReports) {
    if (syntax.report == report) return syntax;
  }
  // Reached only by a value with no row in kReports; it keeps the function from returning a
  // dangling reference.
  return kReports.front();
}

}  // namespace

std::string_view ReportName(Report report) { return SyntaxOf(report).name; }
std::size_t FieldCount(Report report) { return SyntaxOf(report).fieldCount; }
std::string_view FieldNames(Report report) { return SyntaxOf(report).fieldNames; }

Command ParseCommandLine(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return UsageError{"no report named"};
  // --help and --version count only when they stand alone; followed by anything else they are
  // looked up as a report name and refused.
  if (arguments.size() == 1 && arguments.front() == "--help") return ShowHelp{};
  if (arguments.size() == 1 && arguments.front() == "--version") return ShowVersion{};

  const std::string_view name = arguments.front();
  const ReportSyntax* syntax = nullptr;
  for (const ReportSyntax& candidate : kReports) {
    if (candidate.name == name) syntax = &candidate;
  }
  if (syntax == nullptr) return UsageError{"unknown report \"" + std::string(name) + "\""};

  std::span<const std::string_view> fields = arguments.subspan(1);
  GivenOptions options;
  // Takes the options at the front of `rest`; the reason for a usage error, or nothing.
  const auto takeOptions =
      [&options](std::span<const std::string_view>& rest) -> std::optional<std::string> {
    while (!rest.empty()) {
      const OptionSyntax* option = FindOption(rest.front());
      if (option == nullptr) break;
      std::string_view value;
      if (option->takesValue) {
        if (rest.size() < 2) return std::string(option->name) + " needs a value";
        // The next argument is taken as it stands, even if it looks like an option: "--tz --dms"
        // makes "--dms" the zone.
        value = rest[1];
      }
      if (std::optional<std::string> reason = option->apply(options, value)) return reason;
      rest = rest.subspan(option->takesValue ? 2 : 1);
    }
    return std::nullopt;
  };
  if (std::optional<std::string> reason = takeOptions(fields)) return UsageError{*reason};
  const bool sun = syntax->report == Report::kSun;
  // With "sun DATE LAT LON --tz UTC" five texts remain here: the last two are parsed as options
  // and the first three stay as fields. The same `options` is filled as before, so an option given
  // both before and after the fields is still reported as given twice. A batch skips this, since
  // it accepts no field texts at all.
  if (sun && !options.batch && fields.size() > syntax->fieldCount) {
    // "sun DATE LAT LON --tz ZONE": the options may follow the three fields.
    std::span<const std::string_view> trailing = fields.subspan(syntax->fieldCount);
    if (std::optional<std::string> reason = takeOptions(trailing)) return UsageError{*reason};
    // A zone as a fourth plain text is refused here; only a batch line may carry one.
    if (!trailing.empty()) {
      return UsageError{"sun takes DATE LAT LON, then options only; \"" +
                        std::string(trailing.front()) + "\" is none"};
    }
    fields = fields.first(syntax->fieldCount);
  }
  if (options.dms && !syntax->takesDms) {
    return UsageError{std::string(syntax->name) + " takes no --dms"};
  }
  if (!sun && (options.zone || options.altitude || options.days)) {
    return UsageError{"--tz, --h and --days go with sun"};
  }
  if (options.svgFile && options.days) {
    return UsageError{"--svg draws a single date, not the dates of --days"};
  }
  if (options.days && options.batch) {
    return UsageError{"--days runs one place from one date, --batch reads cases"};
  }
  SunOptions sunOptions{options.zone, options.altitude};
  // Converted only now because --dms may come after --h. Without --dms the text is passed on
  // unchecked.
  if (sunOptions.altitude && options.dms) {
    std::optional<std::string> masked = MaskedAngleText(*sunOptions.altitude);
    if (!masked) return UsageError{"--h is neither [+|-]D[:M[:S]] nor a 14-character masked text"};
    sunOptions.altitude = std::move(*masked);
  }
  const AngleNotation kind = options.dms ? AngleNotation::kDms : AngleNotation::kDecimal;

  if (options.batch) {
    if (options.svgFile) return UsageError{"--svg draws a single case, not a batch"};
    if (!fields.empty()) {
      return UsageError{"--batch reads the cases from standard input, but " +
                        std::to_string(fields.size()) + " field texts were given"};
    }
    return RunBatch{syntax->report, kind, options.format.value_or(BatchFormat::kTsv), sunOptions};
  }
  // --days has already been limited to the Sun's report and kept apart from --batch, so a format
  // here means either day records or an error.
  if (options.format && !options.days) return UsageError{"--format goes with --batch or --days"};

  // Guarantees the field count that the reports' run functions index without checking.
  if (fields.size() != syntax->fieldCount) {
    return UsageError{std::string(syntax->name) + " takes " + std::string(syntax->fieldNames) +
                      ", " + std::to_string(fields.size()) + " given"};
  }
  RunReport run{syntax->report,
                kind,
                {},
                options.svgFile,
                sunOptions,
                options.days.value_or(0),
                options.format.value_or(BatchFormat::kTsv)};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The Sun's date is a date with or without --dms.
    if (run.kind == AngleNotation::kDecimal || (sun && i == 0)) {
      run.fields.emplace_back(fields[i]);
      continue;
    }
    std::optional<std::string> masked = MaskedAngleText(fields[i]);
    // The number counts angles, not fields. The Sun's latitude is field index 1 after the date and
    // so angle 1, while index 1 of loxodrome is angle 2.
    if (!masked) return UsageError{NotAnAngleReason(sun ? i : i + 1)};
    run.fields.push_back(std::move(*masked));
  }
  return run;
}

}  // namespace velunor::cli
