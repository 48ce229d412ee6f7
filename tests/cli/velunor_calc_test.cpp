#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calc/loxodrome.h"
#include "tests/cli/run_calc.h"

namespace velunor {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// A run that must succeed: `out` is the whole of standard output, including its leading empty
// line.
struct LinesCase {
  std::vector<std::string> arguments;
  std::string out;
};

TEST(VelunorCalc, PrintsTheReportLines) {
  // The same angles give the same results in both input kinds.
  const std::string loxodromeResults =
      " Ortodroma: 6601.0485 km \n"
      " Loxodroma: 6981.9539 km \n"
      "    Rozdíl: -380.9054 km \n";
  // With --dms the angles are echoed first and the azimuth is split: 80 + 50/60 + 9.1/3600 =
  // 80.8359, the value the decimal form prints.
  const std::string loxodromeDms = "   (1.  50.0 ; 14.0  ;  2.  40.0 ; -74.0 ; ) \n\n" +
                                   loxodromeResults + " Azimut: 80* 50' 9.1\"  \n";
  // The time in brackets is t / 15 in hours: 117.279 / 15 = 7.8186, which is 7 h 49 min 6.9 s. The
  // value after ">" is the difference from the first row: (127.360 - 117.279) / 15 = 0.672 h, or
  // 40 min 19.4 s.
  const std::string twilight =
      "\n"
      " Pro výšku Slunce \"h\" je hod. úhel:     Vzhledem k h=-0.850*\n"
      "  h = -0.850*  t = 117.279*  ( tj. 7* 49' 6.9\"  )\n"
      "  h = 0.000*  t = 115.707*  ( tj. 7* 42' 49.6\"  )      >0* -6' -17.4\" \n"
      "  h = -6.000*  t = 127.360*  ( tj. 8* 29' 26.3\"  )      >0* 40' 19.4\" \n"
      "  h = -12.000*  t = 141.075*  ( tj. 9* 24' 18.1\"  )      >1* 35' 11.2\" \n"
      "  h = -18.000*  t = 160.972*  ( tj. 10* 43' 53.4\"  )      >2* 54' 46.4\" \n";
  // Different spellings of one angle share one expected text: -0:51 is -51/60 = -0.85, and omitted
  // seconds count as zero. The last weekday row reads "$2" as month 2, so it also covers a leap
  // day, 29 February 2000.
  const LinesCase cases[] = {
      {{"loxodrome", "50", "14", "40", "-74"}, "\n" + loxodromeResults + " Azimut: 80.8359* \n"},
      {{"loxodrome", "--dms", "50", "14", "40", "-74"}, loxodromeDms},
      {{"loxodrome", "--dms", " +050* 00' 00\"", "+14:0", "040:00:00", "-74:0:0"}, loxodromeDms},
      {{"twilight", "50", "20", "-0.85"}, twilight},
      {{"twilight", "--dms", "50", "20", "-0:51"}, twilight},
      {{"weekday", "2000", "1", "1"}, "\n Den je  sobota \n"},
      {{"weekday", " +2000", "$2", "29"}, "\n Den je  úterý \n"},
  };
  for (const LinesCase& c : cases) {
    const Outcome outcome = RunCalc(c.arguments);
    EXPECT_EQ(outcome.status, 0) << Label(c.arguments);
    EXPECT_EQ(outcome.out, c.out) << Label(c.arguments);
    EXPECT_EQ(outcome.err, "") << Label(c.arguments);
  }
}

// Gives the lines of a report run in this process on masked texts, each ended by a newline as on
// standard output. Comparing them with the program's output tests the conversion of the arguments
// without spelling out results.
std::string ReportedLines(const std::array<std::string, 4>& maskedTexts) {
  const LoxodromeRun run = RunLoxodrome(
      {AngleNotation::kDms, {maskedTexts[0], maskedTexts[1], maskedTexts[2], maskedTexts[3]}});
  std::string text;
  for (const std::string& line : run.lines) text += line + "\n";
  return text;
}

// Each angle argument must reach the report as the masked text the field would hold.
TEST(VelunorCalc, DmsArgumentsBecomeTheMaskedFieldTexts) {
  // Left is the argument, right the text it must become: a sign, three digits of degrees, two each
  // of minutes and seconds, missing parts filled with zeros. Digits are not checked for range, so
  // 99 minutes pass. In the "é" row the text has fourteen characters but fifteen bytes, so
  // counting bytes would refuse it; an invalid byte such as 0xff counts as one character.
  const std::pair<const char*, const char*> cases[] = {
      {"-12:5:7", " -012* 05' 07\""},
      {"50", " +050* 00' 00\""},
      {"+1:2", " +001* 02' 00\""},
      {"-0:30", " -000* 30' 00\""},  // the sign of a zero-degree angle survives
      {"-0:0:36", " -000* 00' 36\""},
      {"999:99:99", " +999* 99' 99\""},
      {"007:08:09", " +007* 08' 09\""},
      // Fourteen characters with "*" sixth are taken as they stand, counted in characters.
      {" -000* 30' 15\"", " -000* 30' 15\""},
      {" +1 5*  3' 4 \"", " +1 5*  3' 4 \""},
      {" +05é* 00' 00\"", " +05é* 00' 00\""},
      {" +0\xff"
       "0* 00' 00\"",
       " +0\xff"
       "0* 00' 00\""},
  };
  // What the argument "0" becomes; it stands for the two last angles of each run.
  const std::string zero = " +000* 00' 00\"";
  // Only the first angle varies. The second, "1:2:3", is fixed and not zero, so that swapped
  // arguments would show in the lines.
  for (const auto& [argument, masked] : cases) {
    const Outcome outcome = RunCalc({"loxodrome", "--dms", argument, "1:2:3", "0", "0"});
    EXPECT_EQ(outcome.status, 0) << argument;
    EXPECT_EQ(outcome.out, ReportedLines({masked, " +001* 02' 03\"", zero, zero})) << argument;
  }
}

// A run in which the report gives a message instead of lines.
struct MessageCase {
  std::vector<std::string> arguments;
  std::string message;
};

TEST(VelunorCalc, ReportMessageIsTheLastLineOfStderr) {
  // A comma is no decimal point, and a blank inside a number is refused. In the "  7 " row the
  // message names the second argument, not the padded number before it. The two weekday rows lie
  // on either side of the years the report accepts.
  const MessageCase cases[] = {
      {{"loxodrome", "49,5", "14", "40", "-74"}, " Chybně zadané číslo: \"49,5\" "},
      {{"loxodrome", "50", "14", "40", "--74"}, " Chybně zadané číslo: \"--74\" "},
      // Only right after the report's name is --dms an option.
      {{"loxodrome", "50", "--dms", "40", "-74"}, " Chybně zadané číslo: \"--dms\" "},
      {{"loxodrome", "  7 ", "\xff\xfe", "40", "-74"}, " Chybně zadané číslo: \"\\xff\\xfe\" "},
      {{"twilight", "50", "2 0", "-0.85"}, " Chybně zadané číslo: \"2 0\" "},
      {{"weekday", "1583", "1", "1"}, " Nebyl ještě zaveden řehořský kalendář "},
      {{"weekday", "2200", "1", "1"}, " Nemysli tolik na budoucnost "},
  };
  for (const MessageCase& c : cases) {
    const Outcome outcome = RunCalc(c.arguments);
    EXPECT_EQ(outcome.status, 3) << Label(c.arguments);
    EXPECT_EQ(outcome.out, "") << Label(c.arguments);
    EXPECT_EQ(LastLine(outcome.err), c.message) << Label(c.arguments);
  }
}

// A run that fails part-way: `out` is what had been printed by then.
struct FailureCase {
  std::vector<std::string> arguments;
  std::string out;
  std::string message;
};

TEST(VelunorCalc, FloatingPointFailureKeepsTheLinesWrittenBefore) {
  // 1e39 exceeds the largest single precision value, about 3.4e38, though it fits in a double; ten
  // thousand nines exceed even an 80-bit long double. The twilight row expects the empty line that
  // comes before its results, so output written before the failure must not be lost.
  const FailureCase cases[] = {
      {{"loxodrome", "1e39", "14", "40", "-74"}, "", "Floating point overflow"},
      {{"loxodrome", "0", "0", std::string(10000, '9'), "0"}, "", "Floating point overflow"},
      {{"twilight", "50", "20", "-1e39"}, "\n", "Floating point overflow"},
  };
  for (const FailureCase& c : cases) {
    const Outcome outcome = RunCalc(c.arguments);
    EXPECT_EQ(outcome.status, 1) << Label(c.arguments);
    EXPECT_EQ(outcome.out, c.out) << Label(c.arguments);
    EXPECT_EQ(LastLine(outcome.err), c.message) << Label(c.arguments);
  }
}

// Unlike the refused numbers above, these weekday fields give status 4: letters, a trailing blank
// and an empty text. A leading blank is accepted, as " +2000" shows in the first test.
TEST(VelunorCalc, ReportStoppedWithoutAResultSaysSoInOneLine) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"weekday", "2000", "abc", "1"},
        std::vector<std::string>{"weekday", "2000 ", "1", "1"},
        std::vector<std::string>{"weekday", "2000", "1", ""}}) {
    const Outcome outcome = RunCalc(arguments);
    EXPECT_EQ(outcome.status, 4) << Label(arguments);
    EXPECT_EQ(outcome.out, "") << Label(arguments);
    EXPECT_THAT(outcome.err, EndsWith("\n")) << Label(arguments);
    // The first newline must also be the last character, so there is exactly one line. On empty
    // output both sides would be npos, since size() - 1 wraps around; the EndsWith check above is
    // what catches that case.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << Label(arguments);
  }
}

// A message stays one line, and no field text reaches the terminal as a control sequence.
TEST(VelunorCalc, MessagesShowControlCharactersEscaped) {
  // The bytes c2 9b are UTF-8 for U+009B, a control character that some terminals take as the
  // start of a sequence. A valid "é" stays readable, a stray 0xff is shown as a byte, and a
  // backslash already in the field is not doubled. Some literals are split because a hex escape
  // swallows the hex digits that follow it: "\x9b2" would be one escape.
  const std::pair<std::string, std::string> cases[] = {
      {"1\n2", "1\\n2"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"a\tb\rc", "a\\tb\\rc"},
      {"\x7f\xc2\x9b"
       "2J",
       "\\x7f\\u009b2J"},
      {"\xff"
       "é\\n",
       "\\xffé\\n"},
  };
  for (const auto& [field, shown] : cases) {
    const Outcome outcome = RunCalc({"twilight", "50", field, "-0.85"});
    EXPECT_EQ(outcome.status, 3) << shown;
    EXPECT_EQ(outcome.err, " Chybně zadané číslo: \"" + shown + "\" \n") << shown;
  }

  // The usage message quotes the unknown report's name, so it needs the same escaping; this name
  // holds the sequence that sets a terminal's title.
  const Outcome usage = RunCalc({"lox\x1b]0;title\x07"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_THAT(usage.err, HasSubstr("unknown report \"lox\\x1b]0;title\\x07\"\n"));
}

TEST(VelunorCalc, WrongUsageShowsTheUsageOnStderr) {
  const std::string longArgument(10000, '1');
  // Report names are case-sensitive, options follow the name, and weekday has no --dms. Parts are
  // limited to three digits of degrees and two of minutes and seconds, and blanks around the short
  // form are refused. Three rows nearly match the masked form: thirteen characters, fifteen
  // characters, and fourteen with the "*" in the wrong place.
  const std::vector<std::string> cases[] = {
      {},
      {"orthodrome", "50", "14", "40", "-74"},
      {"LOXODROME", "50", "14", "40", "-74"},
      {"--dms", "loxodrome", "50", "14", "40", "-74"},
      {"loxodrome", "50", "14", "40"},
      {"loxodrome", "50", "14", "40", "-74", "0"},
      {"loxodrome", "--dms", "50", "14", "40"},
      {"twilight", "50", "20"},
      {"weekday", "--dms", "2000", "1", "1"},
      {"--help", "loxodrome"},
      {"loxodrome", "--dms", "1:2:3:4", "0", "0", "0"},
      {"loxodrome", "--dms", "1234", "0", "0", "0"},
      {"loxodrome", "--dms", "12:345", "0", "0", "0"},
      {"loxodrome", "--dms", "12:3:456", "0", "0", "0"},
      {"loxodrome", "--dms", "", "0", "0", "0"},
      {"loxodrome", "--dms", "+-1", "0", "0", "0"},
      {"loxodrome", "--dms", "-", "0", "0", "0"},
      {"loxodrome", "--dms", "1:", "0", "0", "0"},
      {"loxodrome", "--dms", ":5", "0", "0", "0"},
      {"loxodrome", "--dms", "1::5", "0", "0", "0"},
      {"loxodrome", "--dms", "12.5", "0", "0", "0"},
      {"loxodrome", "--dms", " 50", "0", "0", "0"},
      {"loxodrome", "--dms", "50 ", "0", "0", "0"},
      {"loxodrome", "--dms", "--dms", "0", "0", "0"},
      {"loxodrome", "--dms", " +050* 00' 00", "0", "0", "0"},
      {"loxodrome", "--dms", " +0500 00' 0*\"", "0", "0", "0"},
      {"loxodrome", "--dms", " +050* 00' 00\"x", "0", "0", "0"},
      {"loxodrome", "--dms", "0", "0", "0", longArgument},
      {"twilight", "--dms", "50", "\xff", "0"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const Outcome outcome = RunCalc(arguments);
    EXPECT_EQ(outcome.status, 2) << Label(arguments);
    EXPECT_EQ(outcome.out, "") << Label(arguments);
    EXPECT_THAT(outcome.err, HasSubstr("Usage:")) << Label(arguments);
  }
}

// Runs velunor-calc with standard output on /dev/full, or closed; returns the exit status and
// stderr.
Outcome RunWithBrokenStdout(const std::vector<std::string>& arguments, bool closed) {
  // mkostemp writes the chosen name over the X's, so this must be a writable array.
  char errPath[] = "/tmp/velunor_calc_err_XXXXXX";
  // O_CLOEXEC keeps this descriptor out of the child, which gets only the copy made by adddup2
  // below; that copy does not inherit the flag.
  const int errFd = mkostemp(errPath, O_CLOEXEC);
  if (errFd < 0) {
    ADD_FAILURE() << "mkstemp failed";
    return {};
  }
  // The name can go at once: the file lives until its last descriptor is closed, so nothing is
  // left in /tmp on any way out.
  unlink(errPath);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (closed) {
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  } else {
    // Opening /dev/full succeeds; it is the writing that fails, with ENOSPC.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
  std::vector<std::string> argvStrings{VELUNOR_CALC_PATH};
  argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
  // The pointers lead into argvStrings, which must not change until posix_spawn has returned.
  std::vector<char*> argv;
  for (std::string& argument : argvStrings) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Outcome outcome;
  if (posix_spawn(&pid, VELUNOR_CALC_PATH, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and gives -1, which matches no expected status.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  // The child wrote through a duplicate that shares this file offset, so it now stands at the end;
  // without the rewind the loop would read nothing.
  lseek(errFd, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t got; (got = read(errFd, buffer, sizeof buffer)) > 0;) {
    outcome.err.append(buffer, static_cast<std::size_t>(got));
  }
  close(errFd);
  return outcome;
}

// Lines that do not reach standard output are no success: exit status 1 and the system's
// reason, on a full device and on a closed stream alike.
TEST(VelunorCalc, LinesThatCannotBeWrittenEndInStatusOne) {
  const std::vector<std::vector<std::string>> commands = {
      {"loxodrome", "50", "14", "40", "-74"},
      {"weekday", "2000", "1", "1"},
      {"--help"},
  };
  for (const std::vector<std::string>& command : commands) {
    // --help is run both ways too, so the usage text is held to the same rule as the report lines.
    for (const bool closed : {false, true}) {
      const Outcome outcome = RunWithBrokenStdout(command, closed);
      const std::string label = Label(command) + (closed ? " closed" : " /dev/full");
      EXPECT_EQ(outcome.status, 1) << label;
      EXPECT_EQ(LastLine(outcome.err),
                std::string("velunor-calc: cannot write the lines to standard output: ") +
                    (closed ? "Bad file descriptor" : "No space left on device"))
          << label;
    }
  }
}

TEST(VelunorCalc, HelpShowsTheUsageOnStdout) {
  const Outcome outcome = RunCalc({"--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(RunCalc({"-h"}).out, outcome.out);
  EXPECT_EQ(RunCalc({"-h"}).status, 0);
  EXPECT_THAT(outcome.out, StartsWith("Usage:"));
  EXPECT_THAT(outcome.out, HasSubstr("velunor-calc loxodrome [--dms] LAT1 LON1 LAT2 LON2\n"));
  EXPECT_THAT(outcome.out, HasSubstr("velunor-calc twilight  [--dms] LAT DECL H\n"));
  EXPECT_THAT(outcome.out, HasSubstr("velunor-calc weekday   YEAR MONTH DAY\n"));
  EXPECT_THAT(outcome.err, IsEmpty());
}

}  // namespace
}  // namespace velunor
