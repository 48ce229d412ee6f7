// velunor-startup: how long the program takes from process start until its main window is
// shown with the event loop idle, and how much memory it has used by then, beside a bare Qt
// main window (velunor-startup-baseline); then the same for opening a calculation window of
// each kind with its first compute. Both programs run as whole processes, alternately, under
// QT_QPA_PLATFORM=offscreen; a probe plugin that both load through QT_QPA_GENERIC_PLUGINS takes
// the measurements inside them (startup_probe.cpp). Prints medians and the ratios to the
// baseline.
//
// Usage: velunor-startup [--runs N] [--program PATH] [--baseline PATH] [--probe-dir DIR]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Options {
  int runs = 10;
  std::string program = VELUNOR_STARTUP_PROGRAM;
  std::string baseline = VELUNOR_STARTUP_BASELINE;
  std::string probeDir = VELUNOR_STARTUP_PROBE_DIR;
};

// What a measurement asks the probe to do after the main window is shown.
struct Measurement {
  const char* name;
  const char* probeStep;
};

constexpr Measurement kMeasurements[] = {
    {"start", "start"},
    {"loxodrome", "open:Loxodroma1:compute"},
    {"twilight", "open:Soumrakovjevy1:compute"},
    {"weekday", "open:Uridatum1"},  // computes as it opens
};

struct Run {
  double startMilliseconds = 0;     // process start to the main window shown, loop idle
  double startCpuMilliseconds = 0;  // processor time the process used until then
  double shownPeakMegabytes = 0;
  double openMilliseconds = 0;  // triggering the action to idle, plus compute to idle
  double peakMegabytes = 0;     // at the end of the run
};

constexpr int kProbeFd = 9;  // where the child finds the write end of the pipe
constexpr int kTimeoutMilliseconds = 60'000;

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::vector<std::string> ChildEnvironment(const Options& options, const char* probeStep) {
  const char* const replaced[] = {
      "QT_QPA_PLATFORM=", "QT_QPA_GENERIC_PLUGINS=", "QT_PLUGIN_PATH=", "VELUNOR_STARTUP_PROBE="};
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const bool ours = std::any_of(std::begin(replaced), std::end(replaced), [entry](const char* p) {
      return std::strncmp(*entry, p, std::strlen(p)) == 0;
    });
    if (!ours) environment.emplace_back(*entry);
  }
  environment.emplace_back("QT_QPA_PLATFORM=offscreen");
  environment.emplace_back("QT_QPA_GENERIC_PLUGINS=velunorstartupprobe");
  environment.emplace_back("QT_PLUGIN_PATH=" + options.probeDir);
  environment.emplace_back(std::string("VELUNOR_STARTUP_PROBE=") + probeStep);
  environment.emplace_back("VELUNOR_STARTUP_PROBE_FD=" + std::to_string(kProbeFd));
  return environment;
}

// Runs one process to the probe's report. Empty, with the reason on stderr, when it failed.
std::optional<Run> RunOnce(const Options& options, const std::string& path, const char* probeStep) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    std::perror("pipe2");
    return std::nullopt;
  }
  std::vector<std::string> environment = ChildEnvironment(options, probeStep);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = path;
  char* argv[] = {program.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kProbeFd);  // dup2 clears CLOEXEC
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  pid_t pid = 0;
  const std::int64_t spawnedAt = MonotonicNanoseconds();
  const int spawnError = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawnError != 0) {
    std::fprintf(stderr, "cannot start %s: %s\n", path.c_str(), std::strerror(spawnError));
    close(pipeFds[0]);
    return std::nullopt;
  }

  std::string report;
  bool timedOut = false;
  for (;;) {
    pollfd readable{pipeFds[0], POLLIN, 0};
    const int ready = poll(&readable, 1, kTimeoutMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      timedOut = true;
      break;
    }
    char buffer[512];
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    report.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }

  long long shownAt = 0, shownCpu = 0, openNanoseconds = 0;
  long shownPeak = 0, peak = 0;
  if (timedOut ||
      std::sscanf(report.c_str(),
                  "shown_ns=%lld shown_cpu_ns=%lld shown_peak_kb=%ld open_ns=%lld peak_kb=%ld",
                  &shownAt, &shownCpu, &shownPeak, &openNanoseconds, &peak) != 5) {
    std::fprintf(stderr, "%s (%s): %s\n", path.c_str(), probeStep,
                 timedOut         ? "no report within the time limit"
                 : report.empty() ? "ended without a report (is the probe plugin there?)"
                                  : report.c_str());
    return std::nullopt;
  }
  Run run;
  run.startMilliseconds = static_cast<double>(shownAt - spawnedAt) / 1e6;
  run.startCpuMilliseconds = static_cast<double>(shownCpu) / 1e6;
  run.shownPeakMegabytes = static_cast<double>(shownPeak) / 1024;
  run.openMilliseconds = static_cast<double>(openNanoseconds) / 1e6;
  run.peakMegabytes = static_cast<double>(peak) / 1024;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Field>
std::vector<double> Column(const std::vector<Run>& runs, Field field) {
  std::vector<double> values;
  for (const Run& run : runs) values.push_back(run.*field);
  return values;
}

void PrintRow(const char* label, const std::vector<double>& program,
              const std::vector<double>& baseline, const char* target) {
  const double p = Median(program), b = Median(baseline);
  const auto [pMin, pMax] = std::minmax_element(program.begin(), program.end());
  const auto [bMin, bMax] = std::minmax_element(baseline.begin(), baseline.end());
  std::printf("%-34s %8.2f %8.2f %7.3f  %-8s [%.2f-%.2f | %.2f-%.2f]\n", label, p, b, p / b, target,
              *pMin, *pMax, *bMin, *bMax);
}

std::string LoadAverage() {
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) != 3) return "unknown";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
  return text;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (option == "--runs") {
      options.runs = std::atoi(value.c_str());
      if (options.runs < 1 || options.runs > 1000) return false;
    } else if (option == "--program") {
      options.program = value;
    } else if (option == "--baseline") {
      options.baseline = value;
    } else if (option == "--probe-dir") {
      options.probeDir = value;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: velunor-startup [--runs N] [--program PATH] [--baseline PATH] "
                 "[--probe-dir DIR]\n");
    return 2;
  }

  std::printf(
      "velunor-startup: %d runs of each program per measurement, alternately, "
      "QT_QPA_PLATFORM=offscreen\n",
      options.runs);
  std::printf("program  %s\nbaseline %s\nload average before: %s\n\n", options.program.c_str(),
              options.baseline.c_str(), LoadAverage().c_str());
  std::printf("%-34s %8s %8s %7s  %-8s %s\n", "median", "program", "baseline", "ratio", "target",
              "[program min-max | baseline min-max]");

  bool failed = false;
  for (const Measurement& measurement : kMeasurements) {
    // One unrecorded run of each first, so that both start from a warm file cache.
    const bool warm = RunOnce(options, options.program, measurement.probeStep) &&
                      RunOnce(options, options.baseline, measurement.probeStep);
    if (!warm) {
      failed = true;
      continue;
    }
    std::vector<Run> program, baseline;
    for (int i = 0; i < options.runs; ++i) {
      // The order alternates too, so that neither always follows the other.
      const bool programFirst = i % 2 == 0;
      for (int turn = 0; turn < 2; ++turn) {
        const bool isProgram = (turn == 0) == programFirst;
        const std::optional<Run> run =
            RunOnce(options, isProgram ? options.program : options.baseline, measurement.probeStep);
        if (!run) {
          failed = true;
          continue;
        }
        (isProgram ? program : baseline).push_back(*run);
      }
    }
    if (program.empty() || baseline.empty()) continue;

    const std::string name = measurement.name;
    if (name == "start") {
      PrintRow("start to first shown, ms", Column(program, &Run::startMilliseconds),
               Column(baseline, &Run::startMilliseconds), "<= 1.10");
      // Less disturbed than the elapsed time by other processes on a busy machine.
      PrintRow("  processor time until then, ms", Column(program, &Run::startCpuMilliseconds),
               Column(baseline, &Run::startCpuMilliseconds), "");
      PrintRow("peak memory at first shown, MB", Column(program, &Run::shownPeakMegabytes),
               Column(baseline, &Run::shownPeakMegabytes), "<= 1.10");
    } else {
      PrintRow(("open " + name + " + first compute, ms").c_str(),
               Column(program, &Run::openMilliseconds), Column(baseline, &Run::openMilliseconds),
               "");
      PrintRow("peak memory after it, MB", Column(program, &Run::peakMegabytes),
               Column(baseline, &Run::peakMegabytes), "");
    }
  }
  std::printf("\nload average after: %s\n", LoadAverage().c_str());
  return failed ? 1 : 0;
}
