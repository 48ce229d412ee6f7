// velunor-calc: runs one report on field texts given as arguments, or on every line of
// standard input, for scripts and tests. It does no arithmetic of its own: the texts go to
// the calculations as a window would hand them.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

#include "calc/extended.h"
#include "calc/fp_errors.h"
#include "calc/report_run.h"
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
      // Escaped as every other message is, though the failure's is the program's own text.
      Write(stderr, velunor::cli::OneLineText(end.message));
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
  velunor::cli::CaseRunner runner(run.report, run.kind, true, run.options);
  return runner.RunAndUse(fields, [&](auto traits, const auto& value) -> int {
    using Traits = decltype(traits);
    const int status = PrintRun(value);
    if (status != kExitOk) return status;
    // The files the case writes, once its lines are out.
    const std::span<const velunor::ReportField> fields =
        velunor::ReportDescriptions()[run.report]->fields;
    for (std::size_t i = 0; i < fields.size() && i < run.options.size(); ++i) {
      if (fields[i].kind != velunor::FieldKind::kOutputFile || !run.options[i]) continue;
      if constexpr (requires { Traits::OutputFile(value, i); }) {
        const std::string& file = *run.options[i];
        const std::string problem = velunor::cli::WriteCaseFile(file, Traits::OutputFile(value, i));
        if (!problem.empty()) {
          WriteProblem(file + ": " + problem);
          return kExitPicture;
        }
      }
    }
    if (!run.svgFile) return status;
    if constexpr (std::is_void_v<typename Traits::PictureRun>) {
      WriteProblem(*run.svgFile + ": the report has no picture");
      return kExitPicture;
    } else {
      // What only the picture needs is solved here, after the lines are out.
      const auto& pictureRun = Traits::PictureValues(value);
      return WritePicture(&pictureRun, *run.svgFile);
    }
  });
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

// The report's repetition (--days N): the case over N steps of its field from the given text
// on, each a record as a batch writes it.
int RunRepeatedAndPrint(const RunReport& run) {
  const velunor::ReportDescription& description = *velunor::ReportDescriptions()[run.report];
  const velunor::ReportRepetition& repetition = *description.repetition;
  // The stepped field's place among the fields every case gives.
  std::size_t stepped = 0;
  for (std::size_t i = 0; i < repetition.field; ++i) {
    if (description.fields[i].option.empty()) ++stepped;
  }
  std::vector<std::string_view> fields(run.fields.begin(), run.fields.end());
  std::string steppedText;
  if (!repetition.step(fields[stepped], 0, steppedText)) {
    return RunAndPrint(run);  // the report's own message for the text
  }
  const std::string first = run.fields[stepped];
  const std::unique_ptr<const velunor::cli::RecordWriter> writer =
      velunor::cli::MakeRecordWriter(run.format, run.report, run.kind);
  velunor::cli::CaseRunner runner(run.report, run.kind, writer->showsLines(), run.options);
  velunor::cli::CaseResult result;
  std::string out;
  std::vector<std::size_t> recordEnds;
  writer->AppendHeader(out);
  recordEnds.push_back(out.size());
  bool allLines = true;
  // As a batch does: SIGINT and SIGTERM stop it after the record being written, and the first
  // write that fails ends it with the system's reason.
  StopBatchOn(SIGINT);
  StopBatchOn(SIGTERM);
  try {
    for (std::uint32_t i = 0; i < run.repeat; ++i) {
      repetition.step(first, i, steppedText);
      fields[stepped] = steppedText;
      runner.Run(fields, result);
      allLines = allLines && result.status == velunor::cli::CaseStatus::kOk;
      writer->AppendRecord(out, i + 1, fields, result);
      recordEnds.push_back(out.size());
      if (out.size() > 64 * 1024) {
        velunor::cli::WriteRecords(STDOUT_FILENO, out, recordEnds, &batchStop);
        out.clear();
        recordEnds.clear();
      }
    }
    velunor::cli::WriteRecords(STDOUT_FILENO, out, recordEnds, &batchStop);
  } catch (const velunor::cli::BatchStopped& stopped) {
    EndBySignal(stopped.signal());
  } catch (const std::exception& error) {
    Write(stderr, std::string("velunor-calc: ") + error.what() + "\n");
    return kExitBatchIo;
  }
  return allLines ? kExitOk : kExitSomeCaseFailed;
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
    Write(stderr, velunor::cli::UsageSynopsis());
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
    return RunBatchAndPrint(*batch);
  }
  const RunReport& run = std::get<RunReport>(command);
  if (run.svgFile && !velunor::cli::SvgPicturesBuilt()) {
    WriteProblem(velunor::cli::kSvgNotBuilt);
    return kExitUsage;
  }
  if (run.repeat > 0) return ClosedStdout(RunRepeatedAndPrint(run));
  return ClosedStdout(RunAndPrint(run));
}
