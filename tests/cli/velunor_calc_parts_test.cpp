// The parts of velunor-calc's batch form that a whole run shows badly: reading lines across
// block boundaries, the escapes of a message, the precision of the worker threads and the
// progress line.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/batch_input.h"
#include "cli/batch_records.h"
#include "cli/batch_run.h"
#include "cli/case_run.h"
#include "cli/command_line.h"
#include "cli/one_line_text.h"
#include "cli/progress_line.h"
#include "cli/x87_control.h"

namespace velunor::cli {
namespace {

// An anonymous file, read and written like standard input and output.
class MemoryFile {
 public:
  explicit MemoryFile(const std::string& content = "") : fd_(memfd_create("velunor", 0)) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(write(fd_, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    lseek(fd_, 0, SEEK_SET);
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int fd() const { return fd_; }

  std::string Content() const {
    std::string content(static_cast<std::size_t>(lseek(fd_, 0, SEEK_END)), '\0');
    EXPECT_EQ(pread(fd_, content.data(), content.size(), 0), static_cast<ssize_t>(content.size()));
    return content;
  }

 private:
  int fd_;
};

TEST(LineReader, ReturnsEveryLineWhereverTheReadBlocksEnd) {
  // Lengths around the longest line and the read block, many short lines between them.
  std::mt19937 engine(7);
  const std::size_t special[] = {0, 1, 65535, 65536, 65537, 65538, 64 * 1024 - 1, 131072, 300000};
  std::string input;
  std::vector<std::pair<std::string, bool>> expected;  // text, too long
  for (int round = 0; round < 3; ++round) {
    for (const std::size_t length : special) {
      for (int shortLines = std::uniform_int_distribution<int>(0, 3000)(engine); shortLines > 0;
           --shortLines) {
        const std::string line(std::uniform_int_distribution<std::size_t>(0, 40)(engine),
                               static_cast<char>('a' + shortLines % 26));
        input += line + "\n";
        expected.emplace_back(line, false);
      }
      const bool crlf = round == 1;
      const std::string line(length, 'x');
      input += line + (crlf ? "\r\n" : "\n");
      // A "\r" before the line end is not part of the line, and so not of its length.
      expected.emplace_back(length > kMaxLineBytes ? "" : line, length > kMaxLineBytes);
    }
  }
  input += "last";
  expected.emplace_back("last", false);

  MemoryFile file(input);
  LineReader reader(file.fd());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::optional<InputLine> line = reader.Next();
    ASSERT_TRUE(line) << i;
    EXPECT_EQ(line->number, i + 1);
    EXPECT_EQ(line->tooLong, expected[i].second) << i;
    ASSERT_EQ(line->text, expected[i].first) << i;
  }
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(reader.bytesConsumed(), input.size());
}

TEST(LineReader, ALineTooLongAtTheEndOfTheInputStillCounts) {
  MemoryFile file("1\n" + std::string(70000, '2'));
  LineReader reader(file.fd());
  EXPECT_EQ(reader.Next()->text, "1");
  const std::optional<InputLine> last = reader.Next();
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->tooLong);
  EXPECT_EQ(last->number, 2u);
  EXPECT_FALSE(reader.Next());
}

// Spreadsheets begin their "UTF-8 text" exports with a byte-order mark: it is no part of the
// first line. Anywhere else, or cut short, the bytes are the line's own.
TEST(LineReader, SkipsAByteOrderMarkAtTheVeryStartOnly) {
  const std::string mark = "\xEF\xBB\xBF";
  const struct {
    std::string input;
    std::vector<std::string> lines;
  } kCases[] = {
      {mark + "2026-06-21 50 14\n", {"2026-06-21 50 14"}},
      {mark + "a\r\n" + mark + "b\n", {"a", mark + "b"}},
      {mark + mark + "a", {mark + "a"}},
      {"\xEF\xBB" + std::string("a\n"), {"\xEF\xBB" + std::string("a")}},
      {"\xEF", {"\xEF"}},
      {mark, {}},
      {mark + "\n", {""}},
      {"a\n", {"a"}},
  };
  for (const auto& c : kCases) {
    MemoryFile file(c.input);
    LineReader reader(file.fd());
    std::vector<std::string> lines;
    while (const std::optional<InputLine> line = reader.Next()) lines.emplace_back(line->text);
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.input);
    EXPECT_EQ(reader.bytesConsumed(), c.input.size()) << testing::PrintToString(c.input);
  }
}

TEST(OneLineText, EscapesControlsAndBytesThatAreNotUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {" Chybně zadané číslo: \"4,5\" ", " Chybně zadané číslo: \"4,5\" "},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("\0\x01\x1f\x7f", 4), "\\x00\\x01\\x1f\\x7f"},
      {"\xc2\x80\xc2\x9f", "\\u0080\\u009f"},  // C1 controls
      {"\\x41", "\\x41"},
      {"\xc0\x80", "\\xc0\\x80"},                    // overlong NUL
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"ok\xe2\x82", "ok\\xe2\\x82"},                // cut short at the end
      {"\xe2\x82\xac\x80", "\xe2\x82\xac\\x80"},     // a continuation byte alone
      {"\xf0\x9f\x8c\x8d", "\xf0\x9f\x8c\x8d"},      // four bytes, well formed
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(OneLineText(text), shown) << testing::PrintToString(text);
  }
}

// What a reader cannot see, or what reorders the text around it, shows as its code point;
// the characters beside each of those ranges stay as they are.
TEST(OneLineText, EscapesInvisibleAndReorderingCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"\u202e"
       "Europe",
       "\\u202eEurope"},  // right-to-left override
      {"a\u202a\u202b\u202c\u202d", "a\\u202a\\u202b\\u202c\\u202d"},
      {"\u2066\u2067\u2068\u2069", "\\u2066\\u2067\\u2068\\u2069"},  // isolates
      {"\u200e\u200f\u061c", "\\u200e\\u200f\\u061c"},               // marks
      {"1\u2028"
       "2\u2029"
       "3",
       "1\\u20282\\u20293"},  // line and paragraph ends
      {"\ufeff\u200b\u200c\u200d\u2060\u2064", "\\ufeff\\u200b\\u200c\\u200d\\u2060\\u2064"},
      {"4\u00a0"
       "5\u00ad",
       "4\\u00a05\\u00ad"},
      {"\u2000\u200a\u202f\u205f\u3000", "\\u2000\\u200a\\u202f\\u205f\\u3000"},
      // Neighbours that stay.
      {"\u00a1\u00ac\u061b\u2010\u2027\u2030\u2065\u206a\u3001\ufefe\ufffd",
       "\u00a1\u00ac\u061b\u2010\u2027\u2030\u2065\u206a\u3001\ufefe\ufffd"},
      {"Zeměpisná šířka", "Zeměpisná šířka"},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(OneLineText(text), shown) << testing::PrintToString(text);
  }
}

// Restores the thread's x87 control word when the test ends, however it ends.
class X87ControlWordGuard {
 public:
  X87ControlWordGuard() : saved_(X87ControlWord()) {}
  ~X87ControlWordGuard() { SetX87ControlWord(saved_); }
  X87ControlWordGuard(const X87ControlWordGuard&) = delete;
  X87ControlWordGuard& operator=(const X87ControlWordGuard&) = delete;

 private:
  fpu_control_t saved_;
};

std::string RandomLegs(int count) {
  std::mt19937 engine(11);
  std::uniform_int_distribution<int> digits(0, 899999);
  std::string input;
  for (int i = 0; i < count; ++i) {
    for (int field = 0; field < 4; ++field) {
      input += std::to_string(digits(engine) / 5000 - 90) + "." + std::to_string(digits(engine));
      input += field < 3 ? " " : "\n";
    }
  }
  return input;
}

std::string RunInBatch(const std::string& input) {
  MemoryFile in(input);
  MemoryFile out;
  ProcessBatch(RunBatch{*FindReport("loxodrome"), AngleNotation::kDecimal, BatchFormat::kText, {}},
               in.fd(), out.fd(), nullptr);
  return out.Content();
}

// The records of the same cases run one after the other on this thread.
std::string RunOnThisThread(const std::string& input) {
  CaseRunner runner(*FindReport("loxodrome"), AngleNotation::kDecimal, true);
  const std::unique_ptr<const RecordWriter> writer =
      MakeRecordWriter(BatchFormat::kText, *FindReport("loxodrome"), AngleNotation::kDecimal);
  std::string out;
  CaseResult result;
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::uint64_t number = 1; start < input.size(); ++number) {
    const std::size_t end = input.find('\n', start);
    SplitFields(std::string_view(input).substr(start, end - start), fields);
    runner.Run(fields, result);
    writer->AppendRecord(out, number, fields, result);
    start = end + 1;
  }
  return out;
}

// A tsv batch asks its runs for no lines; its records must be those of runs that wrote them,
// whatever the case ends in: lines, a message, a stop or a floating-point failure.
TEST(CaseRunner, ATsvRecordIsTheSameWhetherTheRunWroteItsLinesOrNot) {
  const struct {
    std::string_view report;
    AngleNotation kind;
    std::vector<std::vector<std::string_view>> cases;
  } reports[] = {
      {"loxodrome",
       AngleNotation::kDecimal,
       {{"50", "14", "40", "-74"},
        {"49,5", "14", "40", "-74"},
        {"1e40", "0", "0", "0"},
        {"90", "0", "-90", "180"},
        {"0", "0", "0", "0"}}},
      {"loxodrome",
       AngleNotation::kDms,
       {{" +050* 05' 15\"", " +014* 25' 17\"", " +040* 42' 46\"", " -074* 00' 22\""},
        {" +999* 99' 99\"", " -999* 99' 99\"", " +000* 00' 00\"", " +000* 00' 00\""}}},
      {"twilight",
       AngleNotation::kDecimal,
       {{"50", "20", "-0.85"}, {"89", "23", "0"}, {"x", "0", "0"}, {"0", "1e4000", "0"}}},
      {"weekday",
       AngleNotation::kDecimal,
       {{"2000", "1", "1"}, {"1583", "1", "1"}, {"2000", "13", "1"}, {"x", "1", "1"}}},
  };
  for (const auto& [name, kind, cases] : reports) {
    const ReportIndex report = *FindReport(name);
    CaseRunner withLines(report, kind, true);
    CaseRunner withoutLines(report, kind, false);
    const std::unique_ptr<const RecordWriter> tsv =
        MakeRecordWriter(BatchFormat::kTsv, report, kind);
    for (const std::vector<std::string_view>& fields : cases) {
      CaseResult written;
      CaseResult leftOut;
      withLines.Run(fields, written);
      withoutLines.Run(fields, leftOut);
      std::string expected;
      std::string record;
      tsv->AppendRecord(expected, 1, fields, written);
      tsv->AppendRecord(record, 1, fields, leftOut);
      EXPECT_EQ(record, expected);
      EXPECT_TRUE(leftOut.lines.empty()) << record;
    }
  }
}

// A runner lends each case the room of the lines the case before it wrote; every case's lines
// must be its own, whatever came before: lines of another length, a message, a failure, none
// at all.
TEST(CaseRunner, EachCaseWritesItsOwnLinesWhateverTheCasesBeforeWrote) {
  OptionTexts sunOptions(5);
  sunOptions[4] = "-6";  // --h
  const struct {
    std::string_view report;
    OptionTexts options;
    std::vector<std::vector<std::string_view>> cases;
  } reports[] = {
      {"sun",
       sunOptions,
       {{"2026-12-15", "50.0875", "14.4214", "Europe/Prague"},
        {"2026-02-30", "50", "14", "UTC"},
        {"2026-06-21", "78.2232", "15.6267", "Arctic/Longyearbyen"},
        {"2026-12-15", "50", "14", "Mars/Olympus"},
        {"2011-12-30", "-13.83", "-171.76", "Pacific/Apia"},
        {"2026-03-20", "65", "0", "-06:00"},
        {"2026-06-21", "-90", "0"},
        {"2026-12-15", "91", "14", "UTC"},
        {"2026-03-29", "62", "30", "Europe/Prague"}}},
      {"twilight",
       {},
       {{"50", "20", "-0.85"},
        {"x", "0", "0"},
        {"80", "20", "-0.85"},
        {"0", "1e4000", "0"},
        {"80", "-20", "-0.85"},
        {"-60", "-23", "5"}}},
  };
  for (const auto& [name, options, cases] : reports) {
    const ReportIndex report = *FindReport(name);
    CaseRunner runner(report, AngleNotation::kDecimal, true, options);
    CaseResult result;
    for (int round = 0; round < 2; ++round) {
      for (const std::vector<std::string_view>& fields : cases) {
        CaseResult alone;
        CaseRunner(report, AngleNotation::kDecimal, true, options).Run(fields, alone);
        runner.Run(fields, result);
        EXPECT_EQ(result.status, alone.status) << name << " " << fields[0];
        EXPECT_EQ(result.message, alone.message) << name << " " << fields[0];
        EXPECT_EQ(result.lines, alone.lines) << name << " " << fields[0];
      }
    }
  }
}

// A case's texts are the fields it gives where it gives them and the options' texts elsewhere,
// whatever the cases before it gave: fewer fields, a field a line may add, repeated fields.
// CaseTexts writes only what a case gives; the rest must not keep an earlier case's texts.
TEST(CaseTexts, EachCaseHasItsOwnTextsWhateverTheCasesBeforeGave) {
  const ReportIndex sun = *FindReport("sun");
  const std::string zone =
      DefaultText(ReportDescriptions()[sun]->fields[3], AngleNotation::kDecimal);
  OptionTexts sunOptions(5);
  sunOptions[4] = "-6";
  // The route: four fields a case gives, the options' after them (--parts given).
  const ReportIndex route = *FindReport("route");
  const std::span<const ReportField> routeFields = ReportDescriptions()[route]->fields;
  ASSERT_EQ(routeFields[6].option, "--parts");
  OptionTexts routeOptions(routeFields.size());
  routeOptions[6] = "3";
  std::vector<std::string> routeOptionTexts;
  for (std::size_t i = 4; i < routeFields.size(); ++i) {
    routeOptionTexts.push_back(
        routeOptions[i].value_or(DefaultText(routeFields[i], AngleNotation::kDecimal)));
  }
  const auto routeTexts = [&](std::vector<std::string_view> given) {
    std::vector<std::string_view> texts(given.begin(), given.begin() + 4);
    texts.insert(texts.end(), routeOptionTexts.begin(), routeOptionTexts.end());
    texts.insert(texts.end(), given.begin() + 4, given.end());
    return texts;
  };
  const struct {
    ReportIndex report;
    const OptionTexts& options;
    std::vector<std::vector<std::string_view>> given;
    std::vector<std::vector<std::string_view>> expected;
  } reports[] = {
      {sun,
       sunOptions,
       {{"2027-01-01", "50", "14", "Asia/Tokyo"},
        {"2027-01-02", "51", "15"},
        {"2027-01-03", "52"},
        {"2027-01-04", "53", "16", "UTC", "x"},
        {},
        {"2027-01-05", "54", "17"}},
       {{"2027-01-01", "50", "14", "Asia/Tokyo", "-6"},
        {"2027-01-02", "51", "15", zone, "-6"},
        {"2027-01-03", "52", "", zone, "-6"},
        {"2027-01-04", "53", "16", "UTC", "-6", "x"},
        {"", "", "", zone, "-6"},
        {"2027-01-05", "54", "17", zone, "-6"}}},
      {route,
       routeOptions,
       {{"1", "2", "3", "4", "5", "6", "7", "8"}, {"9", "10", "11", "12"}},
       {routeTexts({"1", "2", "3", "4", "5", "6", "7", "8"}), routeTexts({"9", "10", "11", "12"})}},
  };
  for (const auto& [report, options, given, expected] : reports) {
    CaseTexts made(report, AngleNotation::kDecimal, options);
    // Moved, as a runner moves: the option texts stay where the texts point.
    CaseTexts texts(std::move(made));
    for (std::size_t i = 0; i < given.size(); ++i) {
      const std::span<const std::string_view> of = texts.Of(given[i]);
      EXPECT_EQ(std::vector<std::string_view>(of.begin(), of.end()), expected[i]) << i;
    }
  }
}

// A worker thread keeps the floating-point settings it was started with unless the batch
// hands it those of the thread that runs the batch. Workers started at full precision must
// then compute at the precision the main thread has now: single here, coarse enough to change
// printed digits.
TEST(ProcessBatch, WorkersComputeAtThePrecisionOfTheThreadThatRunsTheBatch) {
  const std::string input = RandomLegs(3000);
  const std::string extended = RunInBatch(input);  // starts the worker threads
  EXPECT_EQ(extended, RunOnThisThread(input));

  X87ControlWordGuard guard;
  SetX87ControlWord((X87ControlWord() & ~_FPU_EXTENDED) | _FPU_SINGLE);
  const std::string atSingle = RunOnThisThread(input);
  ASSERT_NE(atSingle, extended) << "the cases do not show the precision";
  std::string batch;
  ASSERT_NO_THROW(batch = RunInBatch(input));
  EXPECT_EQ(batch, atSingle);
}

TEST(ProcessBatch, AnInputThatCannotBeReadEndsTheRunWithItsReason) {
  const int directory = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  MemoryFile out;
  try {
    ProcessBatch(RunBatch{}, directory, out.fd(), nullptr);
    ADD_FAILURE() << "no error";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code(), std::errc::is_a_directory);
    EXPECT_THAT(error.what(), testing::StartsWith("cannot read the input"));
  }
  close(directory);
}

TEST(ProgressLine, ShowsAtMostTenTimesASecondAndErasesItself) {
  using std::chrono::milliseconds;
  std::vector<std::string> written;
  const ProgressLine::Clock::time_point start{};
  ProgressLine progress([&written](std::string_view text) { written.emplace_back(text); }, 1000,
                        start);
  progress.Update(5, 10, start + milliseconds(50));  // too early: a short batch shows nothing
  EXPECT_THAT(written, testing::IsEmpty());
  progress.Update(20, 500, start + milliseconds(100));
  progress.Update(30, 600, start + milliseconds(150));
  progress.Update(40, 700, start + milliseconds(199));
  progress.Update(50, 1000, start + milliseconds(200));
  progress.Erase();
  progress.Erase();
  EXPECT_THAT(written,
              testing::ElementsAre(
                  "\rvelunor-calc: 20 cases, 50 % of the input, 200 cases/s\x1b[K",
                  "\rvelunor-calc: 50 cases, 100 % of the input, 250 cases/s\x1b[K", "\r\x1b[K"));

  written.clear();
  ProgressLine quiet([&written](std::string_view text) { written.emplace_back(text); }, 0, start);
  quiet.Erase();  // nothing shown, nothing to erase
  EXPECT_THAT(written, testing::IsEmpty());
}

// The usage that wrong usage prints comes from the reports' descriptions, the help from the
// manual page: the page's synopsis must say what the descriptions say, report by report.
TEST(UsageSynopsis, IsTheManualPagesSynopsis) {
  const std::size_t end = kUsage.find("\n\n");
  ASSERT_NE(end, std::string_view::npos);
  EXPECT_EQ(UsageSynopsis(), kUsage.substr(0, end + 1));
}

}  // namespace
}  // namespace velunor::cli
