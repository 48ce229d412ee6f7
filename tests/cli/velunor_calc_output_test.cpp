// What velunor-calc's many-record forms (--days and --batch) do when their output cannot go on:
// a signal stops them after the record being written, and the first write that fails ends them
// with the system's reason.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "tests/cli/run_calc.h"

namespace velunor {
namespace {

using testing::HasSubstr;

// A long --days run and a long batch, each many megabytes of records.
struct ManyRecords {
  const char* label;
  std::vector<std::string> arguments;
  std::string input;
  std::size_t cells;  // of each tsv row
};

std::vector<ManyRecords> Runs() {
  std::string legs;
  for (int i = 0; i < 200000; ++i) legs += "50 14 40 -74\n";
  return {
      {"--days",
       {"sun", "--days", "146097", "1800-01-01", "50", "14", "--tz", "Europe/Prague"},
       "",
       24},
      {"--batch", {"loxodrome", "--batch"}, legs, 8},
  };
}

// Starts velunor-calc on `input` (a file) with its standard output on the pipe whose reading end
// is returned in `out`, or on the file `outputPath`; its standard error goes to a file, `err`.
pid_t Start(const ManyRecords& run, int& out, int& err, bool ignorePipeSignal = false,
            const char* outputPath = nullptr) {
  char inputPath[] = "/tmp/velunor_calc_output_test_XXXXXX";
  const int inputFd = mkostemp(inputPath, O_CLOEXEC);
  unlink(inputPath);
  EXPECT_EQ(write(inputFd, run.input.data(), run.input.size()),
            static_cast<ssize_t>(run.input.size()));
  lseek(inputFd, 0, SEEK_SET);
  char errPath[] = "/tmp/velunor_calc_output_err_XXXXXX";
  err = mkostemp(errPath, O_CLOEXEC);
  unlink(errPath);
  std::array<int, 2> pipeFds{};
  EXPECT_EQ(pipe2(pipeFds.data(), O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
  if (outputPath != nullptr) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath, O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  }
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  if (!ignorePipeSignal) sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> argvStrings{VELUNOR_CALC_PATH};
  argvStrings.insert(argvStrings.end(), run.arguments.begin(), run.arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argvStrings) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // SIGPIPE ignored in the parent is inherited as ignored; otherwise it has its default.
  struct sigaction previous {};
  struct sigaction pipeAction {};
  pipeAction.sa_handler = ignorePipeSignal ? SIG_IGN : SIG_DFL;
  sigaction(SIGPIPE, &pipeAction, &previous);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, VELUNOR_CALC_PATH, &actions, &attributes, argv.data(), environ), 0);
  sigaction(SIGPIPE, &previous, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(inputFd);
  close(pipeFds[1]);
  out = pipeFds[0];
  return pid;
}

std::string ReadAtLeast(int fd, std::size_t bytes) {
  std::string text;
  char buffer[65536];
  while (text.size() < bytes) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

std::string ReadAll(int fd) {
  std::string text = ReadAtLeast(fd, static_cast<std::size_t>(-1));
  close(fd);
  return text;
}

std::string ErrorText(int fd) {
  std::string text;
  char buffer[4096];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return text;
}

// Stopped while it writes (the pipe full, its reader slow), it finishes the record being
// written, writes no further one and ends by the signal.
TEST(VelunorCalcOutput, ASignalStopsAfterTheRecordBeingWritten) {
  for (const ManyRecords& run : Runs()) {
    for (const int signal : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(std::string(run.label) + " " + strsignal(signal));
      int out = -1;
      int err = -1;
      const pid_t pid = Start(run, out, err);
      std::string text = ReadAtLeast(out, 300 * 1024);
      // Let it fill the pipe again and wait in its write.
      usleep(100 * 1000);
      kill(pid, signal);
      text += ReadAll(out);
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.back(), '\n');
      const std::size_t start = text.rfind('\n', text.size() - 2) + 1;
      const std::string last = text.substr(start, text.size() - start - 1);
      EXPECT_EQ(static_cast<std::size_t>(std::count(last.begin(), last.end(), '\t')) + 1, run.cells)
          << last;
      EXPECT_EQ(ErrorText(err), "");
    }
  }
}

// A reader that has gone: with SIGPIPE ignored the first failed write ends the run with the
// system's reason (and without waiting for every record to be computed); a full device the same.
TEST(VelunorCalcOutput, TheFirstFailedWriteEndsTheRunWithTheSystemsReason) {
  for (const ManyRecords& run : Runs()) {
    SCOPED_TRACE(run.label);
    int out = -1;
    int err = -1;
    const pid_t pid = Start(run, out, err, true);
    ReadAtLeast(out, 100 * 1024);
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(LastLine(ErrorText(err)), "velunor-calc: cannot write the records: Broken pipe");
  }
  for (const ManyRecords& run : Runs()) {
    SCOPED_TRACE(std::string(run.label) + " to /dev/full");
    int out = -1;
    int err = -1;
    const pid_t pid = Start(run, out, err, false, "/dev/full");
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(LastLine(ErrorText(err)),
              "velunor-calc: cannot write the records: No space left on device");
  }
}

}  // namespace
}  // namespace velunor
