// velunor-calc --svg: the picture beside the unchanged lines, and Qt started only for it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace velunor {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs velunor-calc with the environment less DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM,
// plus `extraEnvironment`; stdout and stderr go to files, which a test reads afterwards.
Outcome RunCalc(const std::vector<std::string>& arguments,
                const std::vector<std::string>& extraEnvironment = {}) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string tag = std::to_string(getpid());
  const std::filesystem::path outPath = folder / ("velunor_svg_out_" + tag);
  const std::filesystem::path errPath = folder / ("velunor_svg_err_" + tag);

  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    if (variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=") ||
        variable.starts_with("QT_QPA_PLATFORM=")) {
      continue;
    }
    environment.push_back(variable);
  }
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  std::vector<std::string> argvStrings{VELUNOR_CALC_PATH};
  argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argvStrings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  Outcome outcome;
  const int spawned =
      posix_spawn(&pid, VELUNOR_CALC_PATH, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << VELUNOR_CALC_PATH << ": " << std::strerror(spawned);
    return outcome;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  outcome.out = ReadFile(outPath);
  outcome.err = ReadFile(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return outcome;
}

class VelunorCalcSvg : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("velunor_svg_" + std::to_string(getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string File(const char* name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

// Each report, with --svg among the options: the same lines and status as without it, and an
// SVG document of the picture, made without a display.
TEST_F(VelunorCalcSvg, WritesThePictureBesideTheUnchangedLines) {
  const std::vector<std::vector<std::string>> cases = {
      {"loxodrome", "50", "14", "40", "-74"},
      {"loxodrome", "--dms", "50", "14", "40", "-74"},
      {"twilight", "50", "20", "-0.85"},
      {"weekday", "2000", "1", "1"},
      {"sun", "2026-12-15", "50.0875", "14.4214", "--tz", "Europe/Prague"},
      {"sun", "--dms", "--h", "-6", "2026-06-21", "69:39", "18:57", "--tz", "Europe/Oslo"},
      {"route", "--every", "10deg", "--limit", "40N", "35N", "140E", "37N", "122W"},
  };
  for (const std::vector<std::string>& plain : cases) {
    std::vector<std::string> withSvg = plain;
    withSvg.insert(withSvg.begin() + 1, {"--svg", File("picture.svg")});
    const Outcome expected = RunCalc(plain);
    const Outcome outcome = RunCalc(withSvg);
    EXPECT_EQ(outcome.status, 0) << plain[0] << outcome.err;
    EXPECT_EQ(outcome.out, expected.out) << plain[0];
    EXPECT_EQ(outcome.err, "") << plain[0];
    const std::string svg = ReadFile(File("picture.svg"));
    EXPECT_THAT(svg, StartsWith("<?xml")) << plain[0];
    EXPECT_THAT(svg, HasSubstr("<svg")) << plain[0];
    std::filesystem::remove(File("picture.svg"));
  }
}

// The Sun's picture is the window's: the day in the zone's clock and the date's year.
TEST_F(VelunorCalcSvg, TheSunsPictureHoldsItsDayAndItsYear) {
  const Outcome outcome = RunCalc({"sun", "--svg", File("sun.svg"), "2026-03-29", "50.0875",
                                   "14.4214", "--tz", "Europe/Prague"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string svg = ReadFile(File("sun.svg"));
  EXPECT_THAT(svg, HasSubstr("Výška Slunce 29. 3. 2026")) << svg.substr(0, 2000);
  EXPECT_THAT(svg, HasSubstr("v roce 2026"));
  EXPECT_THAT(svg, HasSubstr("Europe/Prague"));

  // A zone the report does not know: its message and status, and no file.
  const Outcome unknown =
      RunCalc({"sun", "--svg", File("none.svg"), "2026-03-29", "50", "14", "--tz", "Mars/Olympus"});
  EXPECT_EQ(unknown.status, 3);
  EXPECT_THAT(unknown.err, HasSubstr("Mars/Olympus"));
  EXPECT_FALSE(std::filesystem::exists(File("none.svg")));
}

// The route's picture is the window's: both charts, with the coastlines where they are installed.
TEST_F(VelunorCalcSvg, TheRoutesPictureHoldsBothCharts) {
  const Outcome outcome = RunCalc({"route", "--svg", File("route.svg"), "--every", "5deg",
                                   "38.7N", "9.42W", "13.1N", "59.62W"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string svg = ReadFile(File("route.svg"));
  EXPECT_THAT(svg, HasSubstr("Trasa na Mercatorově mapě"));
  EXPECT_THAT(svg, HasSubstr("Trasa na gnomonické mapě"));
  EXPECT_THAT(svg, HasSubstr("Celkem ortodroma:"));
}

// Without --svg no Qt platform is loaded: a platform that does not exist changes nothing.
TEST_F(VelunorCalcSvg, ThePlainFormDoesNotStartQt) {
  const Outcome outcome =
      RunCalc({"loxodrome", "50", "14", "40", "-74"}, {"QT_QPA_PLATFORM=no-such-platform"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, HasSubstr(" Azimut: 80.8359* "));
  EXPECT_EQ(outcome.err, "");
}

TEST_F(VelunorCalcSvg, NoPictureWithoutAResultOrAPlaceForIt) {
  // The report shows a message: its status, and no file.
  const Outcome message = RunCalc({"weekday", "--svg", File("month.svg"), "1583", "1", "1"});
  EXPECT_EQ(message.status, 3);
  EXPECT_FALSE(std::filesystem::exists(File("month.svg")));

  // A file that cannot be written: the lines still, then its own status.
  const Outcome unwritable =
      RunCalc({"twilight", "--svg", File("missing/day.svg"), "50", "20", "-0.85"});
  EXPECT_EQ(unwritable.status, 5);
  EXPECT_THAT(unwritable.out, HasSubstr("t = 117.279*"));
  EXPECT_THAT(unwritable.err, HasSubstr("missing/day.svg"));

  // --svg without its file name, or with --batch, is wrong usage.
  EXPECT_EQ(RunCalc({"weekday", "--svg"}).status, 2);
  EXPECT_EQ(RunCalc({"weekday", "--svg", File("x.svg"), "--batch"}).status, 2);
  EXPECT_FALSE(std::filesystem::exists(File("x.svg")));
}

// A Qt platform that cannot start here (xcb and wayland without a display, a misspelt name)
// neither ends the program nor loses its lines: the picture is drawn offscreen.
TEST_F(VelunorCalcSvg, APlatformThatCannotStartChangesNothing) {
  const Outcome expected = RunCalc({"loxodrome", "50", "14", "40", "-74"});
  for (const char* platform : {"xcb", "wayland", "no-such-platform"}) {
    const Outcome outcome = RunCalc({"loxodrome", "--svg", File("q.svg"), "50", "14", "40", "-74"},
                                    {std::string("QT_QPA_PLATFORM=") + platform});
    EXPECT_EQ(outcome.status, 0) << platform << outcome.err;
    EXPECT_EQ(outcome.out, expected.out) << platform;
    EXPECT_THAT(ReadFile(File("q.svg")), HasSubstr("<svg")) << platform;
    std::filesystem::remove(File("q.svg"));
  }
}

// The name is taken byte for byte, and a failure names it escaped, in one line.
TEST_F(VelunorCalcSvg, TheFileNameIsTakenByteForByteAndShownEscaped) {
  const std::string notUtf8 = File("ok\xff\xfe.svg");
  const Outcome written = RunCalc({"weekday", "--svg", notUtf8, "2000", "1", "1"});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_THAT(ReadFile(notUtf8), HasSubstr("<svg"));
  EXPECT_FALSE(std::filesystem::exists(File("ok\xef\xbf\xbd\xef\xbf\xbd.svg")));

  const Outcome failed =
      RunCalc({"weekday", "--svg", File("no\nsuch\x1b[2J\xff/x.svg"), "2000", "1", "1"});
  EXPECT_EQ(failed.status, 5);
  EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
  EXPECT_THAT(failed.err, HasSubstr("no\\nsuch\\x1b[2J\\xff/x.svg: "));
  EXPECT_THAT(failed.err, HasSubstr("No such file or directory"));
}

// What the name stands for decides how it is written: a regular file is replaced whole,
// keeping its permissions, and through a symbolic link its target; a FIFO is written in place
// for its reader; a folder is refused with the system's reason.
TEST_F(VelunorCalcSvg, TheFileIsWrittenAsWhatItIs) {
  const std::string regular = File("old.svg");
  { std::ofstream(regular) << "old"; }
  std::filesystem::permissions(regular, std::filesystem::perms(0640));
  std::filesystem::create_symlink(regular, File("link.svg"));
  EXPECT_EQ(RunCalc({"weekday", "--svg", File("link.svg"), "2000", "1", "1"}).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(File("link.svg")));
  EXPECT_THAT(ReadFile(regular), HasSubstr("<svg"));
  EXPECT_EQ(std::filesystem::status(regular).permissions(), std::filesystem::perms(0640));

  const std::string fifo = File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader holds the FIFO open without waiting for a writer, and drains it until the run
  // is over, so that a FIFO the run did not write ends the test instead of blocking it.
  const int readEnd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(readEnd, 0);
  std::atomic<bool> runOver = false;
  std::string read;
  std::thread reader([&] {
    for (;;) {
      const bool over = runOver;
      char buffer[4096];
      const ssize_t got = ::read(readEnd, buffer, sizeof buffer);
      if (got > 0) {
        read.append(buffer, static_cast<std::size_t>(got));
      } else if (over) {
        return;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  });
  const Outcome toFifo = RunCalc({"weekday", "--svg", fifo, "2000", "1", "1"});
  runOver = true;
  reader.join();
  close(readEnd);
  EXPECT_EQ(toFifo.status, 0) << toFifo.err;
  EXPECT_THAT(read, HasSubstr("</svg>"));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));

  const Outcome toFolder = RunCalc({"weekday", "--svg", File(""), "2000", "1", "1"});
  EXPECT_EQ(toFolder.status, 5);
  EXPECT_THAT(toFolder.err, HasSubstr("Is a directory"));
  EXPECT_TRUE(std::filesystem::is_directory(File("")));
}

// Character devices are written in place, never replaced: a null device takes the picture, a
// full one gives status 5 with the system's reason. Copies of /dev/null and /dev/full are
// made for the test where the system lets it.
TEST_F(VelunorCalcSvg, DevicesAreWrittenInPlace) {
  const std::string null = File("null");
  const std::string full = File("full");
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "cannot make device files here: " << std::strerror(errno);
  }
  const Outcome toNull = RunCalc({"weekday", "--svg", null, "2000", "1", "1"});
  EXPECT_EQ(toNull.status, 0) << toNull.err;
  const Outcome toFull = RunCalc({"weekday", "--svg", full, "2000", "1", "1"});
  EXPECT_EQ(toFull.status, 5);
  EXPECT_THAT(toFull.out, HasSubstr("sobota"));
  EXPECT_THAT(toFull.err, HasSubstr("No space left on device"));
  for (const std::string& device : {null, full}) {
    EXPECT_TRUE(std::filesystem::is_character_file(device)) << device;
  }
}

}  // namespace
}  // namespace velunor
