// velunor-calc: runs one report on field texts given as arguments, for scripts and tests.
// It does no arithmetic of its own: the texts go to the report as a window would hand them.

#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/fp_errors.h"
#include "calc/loxodrome.h"
#include "calc/result_lines.h"
#include "calc/twilight.h"
#include "calc/weekday.h"
#include "cli/command_line.h"
#include "cli/svg_output.h"

namespace {

using velunor::ReportOutcome;
using velunor::cli::Report;
using velunor::cli::RunReport;

enum ExitStatus : int {
  kExitOk = 0,
  kExitFloatingPoint = 1,
  kExitUsage = 2,
  kExitMessage = 3,
  kExitStopped = 4,
  kExitPicture = 5,
};

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

void WriteLines(const velunor::VectorResultLines& lines) {
  for (const std::string& line : lines.lines()) {
    Write(stdout, line);
    Write(stdout, "\n");
  }
}

template <std::size_t N>
std::array<std::string, N> FieldArray(const std::vector<std::string>& fields) {
  std::array<std::string, N> array;
  for (std::size_t i = 0; i < N; ++i) array[i] = fields[i];
  return array;
}

ReportOutcome Run(const RunReport& run, velunor::ResultLines& lines,
                  const velunor::ShowPlainMessage& show) {
  const bool masked = run.kind == velunor::InputKind::ikMinSec;
  switch (run.report) {
    case Report::kLoxodrome: {
      velunor::LoxodromeFields fields;
      (masked ? fields.masked : fields.plain) = FieldArray<4>(run.fields);
      return velunor::ReportLoxodrome(run.kind, fields, lines, show);
    }
    case Report::kTwilight: {
      velunor::TwilightFields fields;
      (masked ? fields.masked : fields.plain) = FieldArray<3>(run.fields);
      return velunor::ReportTwilight(run.kind, fields, lines, show);
    }
    case Report::kWeekday:
      return velunor::ReportWeekday(run.fields[0], run.fields[1], run.fields[2], lines, show);
  }
  return ReportOutcome::kStopped;
}

int WritePicture(const RunReport& run) {
  const std::string problem = velunor::cli::WriteSvgPicture(run);
  if (problem.empty()) return kExitOk;
  Write(stderr, "velunor-calc: " + problem + "\n");
  return kExitPicture;
}

int RunAndPrint(const RunReport& run) {
  velunor::VectorResultLines lines;
  std::string message;
  const velunor::ShowPlainMessage show = [&message](const std::string& text) { message = text; };

  ReportOutcome outcome;
  try {
    outcome = Run(run, lines, show);
  } catch (const velunor::FloatingPointError& error) {
    WriteLines(lines);
    Write(stderr, error.what());
    Write(stderr, "\n");
    return kExitFloatingPoint;
  }

  switch (outcome) {
    case ReportOutcome::kLines:
      WriteLines(lines);
      if (run.svgFile) return WritePicture(run);
      return kExitOk;
    case ReportOutcome::kMessage:
      Write(stderr, message);
      Write(stderr, "\n");
      return kExitMessage;
    case ReportOutcome::kStopped:
      break;
  }
  Write(stderr, "velunor-calc: the report stopped without a result\n");
  return kExitStopped;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);

  const velunor::cli::Command command = velunor::cli::ParseCommandLine(arguments);
  if (const auto* error = std::get_if<velunor::cli::UsageError>(&command)) {
    Write(stderr, "velunor-calc: " + error->reason + "\n\n");
    Write(stderr, velunor::cli::kUsage);
    return kExitUsage;
  }
  if (std::holds_alternative<velunor::cli::ShowHelp>(command)) {
    Write(stdout, velunor::cli::kUsage);
    return kExitOk;
  }
  return RunAndPrint(std::get<RunReport>(command));
}
