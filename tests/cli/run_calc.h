#pragma once

// Runs the built velunor-calc as a user would: arguments, a file on standard input, both
// output streams and the exit status.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

extern char** environ;

namespace velunor {

struct Outcome {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Standard input is a file holding `input` (a regular file, as a list of cases would be).
// Both output streams are drained together so that a long stderr cannot block the program
// while the test waits on stdout.
inline Outcome RunCalc(const std::vector<std::string>& arguments, const std::string& input = "") {
  std::array<int, 2> outPipe{};
  std::array<int, 2> errPipe{};
  if (pipe2(outPipe.data(), O_CLOEXEC) != 0 || pipe2(errPipe.data(), O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2 failed";
    return {};
  }
  char inputPath[] = "/tmp/velunor_calc_test_XXXXXX";
  const int inputFd = mkostemp(inputPath, O_CLOEXEC);
  if (inputFd < 0) {
    ADD_FAILURE() << "mkstemp failed";
    return {};
  }
  unlink(inputPath);
  for (std::size_t done = 0; done < input.size();) {
    const ssize_t written = write(inputFd, input.data() + done, input.size() - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  lseek(inputFd, 0, SEEK_SET);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

  std::vector<std::string> argvStrings{VELUNOR_CALC_PATH};
  argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argvStrings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, VELUNOR_CALC_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(inputFd);
  close(outPipe[1]);
  close(errPipe[1]);

  Outcome outcome;
  std::array<pollfd, 2> fds{pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
  std::array<std::string*, 2> sinks{&outcome.out, &outcome.err};
  int open = 2;
  while (open > 0 && poll(fds.data(), fds.size(), -1) > 0) {
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << VELUNOR_CALC_PATH;
    return outcome;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

inline std::string LastLine(const std::string& text) {
  if (text.empty() || text.back() != '\n') return "<no final newline>";
  const std::size_t start = text.rfind('\n', text.size() - 2);
  return text.substr(start == std::string::npos ? 0 : start + 1, text.size() - start - 2);
}

inline std::string Label(const std::vector<std::string>& arguments) {
  return testing::PrintToString(arguments);
}

}  // namespace velunor
