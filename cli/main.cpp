// velunor-calc: runs one report on field texts given as arguments, or on every line of
// standard input, for scripts and tests. It does no arithmetic of its own: the texts go to
// the calculations as a window would hand them.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "calc/clock_zone.h"
#include "calc/extended.h"
#include "calc/fp_errors.h"
#include "calc/report_run.h"
#include "calc/sun.h"
#include "calc/sun_year_run.h"
#include "cli/batch_records.h"
#include "cli/batch_run.h"
#include "cli/case_run.h"
#include "cli/command_line.h"
#include "cli/one_line_text.h"
#include "cli/progress_line.h"
#include "cli/svg_output.h"
#include "version/program_version.h"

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
  kExitStdout = 1,  // the lines could not be written to standard output
  // With --batch:
  kExitBatchIo = 1,         // the input could not be read or the output written
  kExitSomeCaseFailed = 3,  // at least one case gave no lines
};

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

void WriteLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    Write(stdout, line);
    Write(stdout, "\n");
  }
}

// The help's first paragraph: the usage lines.
std::string_view Synopsis(std::string_view help) {
  const std::size_t end = help.find("\n\n");
  return end == std::string_view::npos ? help : help.substr(0, end + 1);
}

// Without --tz the Sun's report reads the clock of the system's zone.
void WithSystemZone(velunor::cli::SunOptions& sun) {
  if (!sun.zone) sun.zone = velunor::ClockZone::System().name();
}

void WriteProblem(std::string_view problem) {
  Write(stderr, "velunor-calc: " + velunor::cli::OneLineText(problem) + "\n");
}

// Whether everything written to standard output so far reached it; says why not on stderr.
// The lines must be out before the picture is drawn, so that nothing the picture meets can
// lose them, and a full disk or a closed stream must not pass for lines written.
bool StdoutFlushed() {
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
  const int error = errno != 0 ? errno : EIO;
  WriteProblem(std::string("cannot write the lines to standard output: ") + std::strerror(error));
  return false;
}

// Closes standard output at the end: a file system may report a failed write only then. A
// failure that StdoutFlushed reported already is not said again.
int ClosedStdout(int status) {
  if (std::ferror(stdout) != 0) return status;
  errno = 0;
  if (std::fclose(stdout) == 0) return status;
  WriteProblem(std::string("cannot write the lines to standard output: ") +
               std::strerror(errno != 0 ? errno : EIO));
  return status == kExitOk || status == kExitPicture ? kExitStdout : status;
}

int WritePicture(const velunor::cli::PictureRun& run, const std::string& file) {
  const std::string problem = velunor::cli::WriteSvgPicture(run, file);
  if (problem.empty()) return kExitOk;
  WriteProblem(file + ": " + problem);
  return kExitPicture;
}

// The run's lines on stdout, or its message or failure on stderr.
int PrintRun(const velunor::RunEnd& end) {
  switch (end.outcome) {
    case ReportOutcome::kLines:
      WriteLines(end.lines);
      if (!StdoutFlushed()) return kExitStdout;
      return kExitOk;
    case ReportOutcome::kFailure:
      WriteLines(end.lines);
      StdoutFlushed();
      Write(stderr, end.message);
      Write(stderr, "\n");
      return kExitFloatingPoint;
    case ReportOutcome::kMessage:
      Write(stderr, velunor::cli::OneLineText(end.message));
      Write(stderr, "\n");
      return kExitMessage;
    case ReportOutcome::kStopped:
      break;
  }
  Write(stderr, "velunor-calc: the report stopped without a result\n");
  return kExitStopped;
}

// One run of the report on the arguments' field texts.
int RunAndPrint(const RunReport& run) {
  const std::vector<std::string_view> fields(run.fields.begin(), run.fields.end());
  const velunor::cli::CaseSettings settings{run.kind, run.sun, true};
  return velunor::cli::VisitReport(run.report, [&](const auto& report) -> int {
    const auto value = report.run(fields, settings);
    const int status = PrintRun(value);
    if (status != kExitOk || !run.svgFile) return status;
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, velunor::SunRun>) {
      // The pictures show the date's year too, solved once here, after the lines are out.
      const velunor::SunYearRun withYear = velunor::WithSunYear(value);
      return WritePicture(&withYear, *run.svgFile);
    } else if constexpr (std::is_convertible_v<decltype(&value), velunor::cli::PictureRun>) {
      return WritePicture(&value, *run.svgFile);
    } else {
      WriteProblem(*run.svgFile + ": the report has no picture");
      return kExitPicture;
    }
  });
}

// --days N: the case on N dates from its own on, each a record as a batch writes it.
int RunDaysAndPrint(const RunReport& run) {
  const std::optional<std::chrono::year_month_day> first = velunor::ReadSunDate(run.fields[0]);
  if (!first) return RunAndPrint(run);  // the report's own message for the date
  const std::unique_ptr<const velunor::cli::RecordWriter> writer =
      velunor::cli::MakeRecordWriter(run.format, Report::kSun, run.kind);
  velunor::cli::CaseRunner runner(Report::kSun, run.kind, writer->showsLines(), run.sun);
  velunor::cli::CaseResult result;
  std::string out;
  writer->AppendHeader(out);
  bool allLines = true;
  for (std::uint32_t i = 0; i < run.days; ++i) {
    const std::chrono::year_month_day date{std::chrono::sys_days{*first} + std::chrono::days{i}};
    char dateText[16];
    std::snprintf(dateText, sizeof dateText, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    const std::array<std::string_view, 3> fields{dateText, run.fields[1], run.fields[2]};
    runner.Run(fields, result);
    allLines = allLines && result.status == velunor::cli::CaseStatus::kOk;
    writer->AppendRecord(out, i + 1, fields, result);
    if (out.size() > 64 * 1024) {
      Write(stdout, out);
      out.clear();
    }
  }
  Write(stdout, out);
  if (!StdoutFlushed()) return kExitStdout;
  return allLines ? kExitOk : kExitSomeCaseFailed;
}

// The progress line, when standard error is a terminal to show it on and standard input a
// file whose length tells how far the batch has come.
std::optional<velunor::cli::ProgressLine> ProgressLineIfWanted() {
  struct stat input {};
  if (isatty(STDERR_FILENO) == 0 || fstat(STDIN_FILENO, &input) != 0 || !S_ISREG(input.st_mode)) {
    return std::nullopt;
  }
  const off_t start = lseek(STDIN_FILENO, 0, SEEK_CUR);
  const off_t bytes = start >= 0 && start <= input.st_size ? input.st_size - start : input.st_size;
  return velunor::cli::ProgressLine([](std::string_view text) { Write(stderr, text); },
                                    static_cast<std::uint64_t>(bytes),
                                    velunor::cli::ProgressLine::Clock::now());
}

// SIGINT and SIGTERM stop a batch between records. A signal handler can reach only what has
// static storage, hence this one object.
velunor::cli::StopRequest batchStop;

extern "C" void StopBatch(int signal) {
  batchStop.signal = signal;
  // Between records nothing is left to finish: end at once, as the signal would have.
  if (!batchStop.writing) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

// A signal that the process was started to ignore (a background job's SIGINT) stays ignored.
void StopBatchOn(int signal) {
  struct sigaction previous {};
  if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = StopBatch;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

// Ends the process by the signal that stopped the batch, so that its parent sees the usual
// status of a process that signal ended.
[[noreturn]] void EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

int RunBatchAndPrint(const velunor::cli::RunBatch& batch) {
  std::optional<velunor::cli::ProgressLine> progress = ProgressLineIfWanted();
  StopBatchOn(SIGINT);
  StopBatchOn(SIGTERM);
  try {
    const velunor::cli::BatchTotals totals = velunor::cli::ProcessBatch(
        batch, STDIN_FILENO, STDOUT_FILENO, progress ? &*progress : nullptr, &batchStop);
    return totals.casesWithoutLines == 0 ? kExitOk : kExitSomeCaseFailed;
  } catch (const velunor::cli::BatchStopped& stopped) {
    EndBySignal(stopped.signal());
  } catch (const std::exception& error) {
    Write(stderr, std::string("velunor-calc: ") + error.what() + "\n");
    return kExitBatchIo;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!velunor::X87PrecisionIs64Bits()) {
    Write(stderr,
          "velunor-calc: the x87 unit does not round to 64 bits; results would lose digits\n");
    return kExitFloatingPoint;
  }
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);

  const velunor::cli::Command command = velunor::cli::ParseCommandLine(arguments);
  if (const auto* error = std::get_if<velunor::cli::UsageError>(&command)) {
    Write(stderr, "velunor-calc: " + velunor::cli::OneLineText(error->reason) + "\n\n");
    Write(stderr, Synopsis(velunor::cli::kUsage));
    Write(stderr, "\nvelunor-calc --help tells more.\n");
    return kExitUsage;
  }
  if (std::holds_alternative<velunor::cli::ShowHelp>(command)) {
    Write(stdout, velunor::cli::kUsage);
    return StdoutFlushed() ? ClosedStdout(kExitOk) : kExitStdout;
  }
  if (std::holds_alternative<velunor::cli::ShowVersion>(command)) {
    Write(stdout, "velunor-calc " + std::string(velunor::ProgramVersion()) + "\n");
    return StdoutFlushed() ? ClosedStdout(kExitOk) : kExitStdout;
  }
  if (const auto* batch = std::get_if<velunor::cli::RunBatch>(&command)) {
    velunor::cli::RunBatch run = *batch;
    if (run.report == Report::kSun) WithSystemZone(run.sun);
    return RunBatchAndPrint(run);
  }
  RunReport run = std::get<RunReport>(command);
  if (run.svgFile && !velunor::cli::SvgPicturesBuilt()) {
    WriteProblem(velunor::cli::kSvgNotBuilt);
    return kExitUsage;
  }
  if (run.report == Report::kSun) WithSystemZone(run.sun);
  if (run.days > 0) return ClosedStdout(RunDaysAndPrint(run));
  return ClosedStdout(RunAndPrint(run));
}
