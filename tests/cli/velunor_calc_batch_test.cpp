// velunor-calc's batch form, run as a user would: cases on standard input, records on
// standard output.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <signal.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/cli/run_calc.h"

namespace velunor {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// The lines of a text, each of which must end with "\n".
std::vector<std::string> Lines(const std::string& text) {
  // Empty text gives an empty list, and an empty line is kept as an empty string: "a\n\nb\n" gives
  // "a", "", "b".
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // A tail without its newline is reported and dropped; the complete lines before it are still
    // returned, so the caller's own checks go on.
    if (end == std::string::npos) {
      ADD_FAILURE() << "no final newline in " << testing::PrintToString(text);
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Cuts a row at each tab, so n tabs give n + 1 cells: "a\t\tb" gives "a", "", "b". A trailing tab
// gives an empty last cell, which is how a record with an empty message ends.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = row.find('\t', start);
    // At the last cell `tab` is npos, and npos - start is far more than what remains, so substr
    // takes the rest of the row.
    cells.push_back(row.substr(start, tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

// A tsv output as rows of cells by column name, the header checked for its fixed columns.
std::vector<std::map<std::string, std::string>> TsvRecords(const std::string& out) {
  const std::vector<std::string> rows = Lines(out);
  if (rows.empty()) {
    ADD_FAILURE() << "no header row";
    return {};
  }
  const std::vector<std::string> header = Cells(rows.front());
  EXPECT_EQ(header.front(), "line");
  EXPECT_EQ(header[1], "status");
  EXPECT_EQ(header.back(), "message");
  std::vector<std::map<std::string, std::string>> records;
  // Row 0 is the header, so record i comes from row i + 1.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> cells = Cells(rows[i]);
    EXPECT_EQ(cells.size(), header.size()) << rows[i];
    std::map<std::string, std::string>& record = records.emplace_back();
    // A row of the wrong width has already failed the check above; the smaller of the two sizes
    // keeps the loop inside both vectors while the record is still filled.
    for (std::size_t c = 0; c < std::min(cells.size(), header.size()); ++c) {
      record[header[c]] = cells[c];
    }
  }
  return records;
}

// Each line must be a complete JSON document by itself. A malformed one makes json::parse throw,
// which ends the test.
std::vector<json> JsonRecords(const std::string& out) {
  std::vector<json> records;
  for (const std::string& line : Lines(out)) records.push_back(json::parse(line));
  return records;
}

// Rebuilds the report's text from the record's array, where the lines stand without their line
// ends: ["", " Den je  sobota "] becomes "\n Den je  sobota \n". An empty array gives "", the same
// as a report that printed nothing.
std::string JoinedLines(const json& record) {
  std::string text;
  for (const json& line : record.at("lines")) text += line.get<std::string>() + "\n";
  return text;
}

// The report for 50 14 40 -74, opening with an empty line. In the text format one more empty line
// follows it to close the record, so that one is not part of this constant.
const std::string kLoxodromeLines =
    "\n"
    " Ortodroma: 6601.0485 km \n"
    " Loxodroma: 6981.9539 km \n"
    "    Rozdíl: -380.9054 km \n"
    " Azimut: 80.8359* \n";

// The four lines give four different outcomes: a result, a number the report refuses, an overflow,
// and a line with too few fields. One failed case is enough for exit status 3, yet standard error
// stays empty because each failure is told in its record.
TEST(VelunorCalcBatch, EachFormatWritesOneRecordPerCaseInInputOrder) {
  const std::string input = "50 14 40 -74\n49,5 14 40 -74\n1e39 0 0 0\n1 2 3\n";
  const std::string badCount = "loxodrome takes 4 fields (LAT1 LON1 LAT2 LON2), 3 given";

  const Outcome tsv = RunCalc({"loxodrome", "--batch"}, input);
  EXPECT_EQ(tsv.status, 3);
  EXPECT_EQ(tsv.err, "");
  // Five value columns stand between status and message. A failed case leaves them empty, hence
  // six tabs in a row after its status; a good case ends with a tab because its message is empty.
  EXPECT_EQ(tsv.out,
            "line\tstatus\torthodrome_km\tloxodrome_km\tdifference_km\tcourse_deg\ttrue_course_"
            "deg\tmessage\n"
            "1\tok\t6601.0485\t6981.9539\t-380.9054\t80.8359\t260.8359\t\n"
            "2\tmessage\t\t\t\t\t\t Chybně zadané číslo: \"49,5\" \n"
            "3\tEOverflow\t\t\t\t\t\tFloating point overflow\n"
            "4\tbad-line\t\t\t\t\t\t" +
                badCount + "\n");
  // Without --format the batch writes tsv.
  EXPECT_EQ(RunCalc({"loxodrome", "--batch", "--format", "tsv"}, input).out, tsv.out);

  const Outcome text = RunCalc({"loxodrome", "--batch", "--format", "text"}, input);
  EXPECT_EQ(text.status, 3);
  // A text record is the report's lines, then "status<tab>message" if the case failed, then an
  // empty line. The overflow here printed nothing beforehand, so its record is just the status
  // line and the empty one.
  EXPECT_EQ(text.out, kLoxodromeLines + "\n" +
                          "message\t Chybně zadané číslo: \"49,5\" \n\n"
                          "EOverflow\tFloating point overflow\n\n"
                          "bad-line\t" +
                          badCount + "\n\n");

  const Outcome jsonl = RunCalc({"loxodrome", "--batch", "--format", "jsonl"}, input);
  EXPECT_EQ(jsonl.status, 3);
  // Records are compared as parsed JSON, so key order and spacing do not matter. Values are
  // strings with the report's own digits, and a good record has no "message" key at all.
  const std::vector<json> records = JsonRecords(jsonl.out);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0], json::parse(R"({"line": 1, "fields": ["50", "14", "40", "-74"],
      "status": "ok", "values": {"orthodrome_km": "6601.0485", "loxodrome_km": "6981.9539",
      "difference_km": "-380.9054", "course_deg": "80.8359", "true_course_deg": "260.8359"},
      "lines": ["", " Ortodroma: 6601.0485 km ", " Loxodroma: 6981.9539 km ",
                "    Rozdíl: -380.9054 km ", " Azimut: 80.8359* "]})"));
  EXPECT_EQ(records[1], json::parse(R"({"line": 2, "fields": ["49,5", "14", "40", "-74"],
      "status": "message", "values": {}, "lines": [],
      "message": " Chybně zadané číslo: \"49,5\" "})"));
  EXPECT_EQ(records[2], json::parse(R"({"line": 3, "fields": ["1e39", "0", "0", "0"],
      "status": "EOverflow", "values": {}, "lines": [], "message": "Floating point overflow"})"));
  EXPECT_EQ(records[3], json::parse(R"({"line": 4, "fields": ["1", "2", "3"],
      "status": "bad-line", "values": {}, "lines": [], "message": ")" +
                                    badCount + R"("})"));

  // The weekday report's statuses, and the lines a failure leaves in the twilight report.
  const std::string dates = "2000 1 1\n1583 1 1\n2000 abc 1\n";
  // Three outcomes of the weekday report: a day, a date refused with a message, and "abc", at
  // which the report stops without a message of its own, so the batch supplies a fixed one.
  EXPECT_EQ(RunCalc({"weekday", "--batch"}, dates).out,
            "line\tstatus\tweekday\tweekday_number\tmessage\n"
            "1\tok\tsobota\t6\t\n"
            "2\tmessage\t\t\t Nebyl ještě zaveden řehořský kalendář \n"
            "3\tstopped\t\t\tthe report stopped without a result\n");
  EXPECT_EQ(RunCalc({"weekday", "--batch", "--format", "text"}, dates).out,
            "\n Den je  sobota \n\n"
            "message\t Nebyl ještě zaveden řehořský kalendář \n\n"
            "stopped\tthe report stopped without a result\n\n");
  // The report has already printed its empty first line when the overflow comes. That line stays
  // in the record, ahead of the status line.
  EXPECT_EQ(RunCalc({"twilight", "--batch", "--format", "text"}, "50 20 -1e39\n").out,
            "\nEOverflow\tFloating point overflow\n\n");
}

struct SameCaseCase {
  std::vector<std::string> arguments;
  std::string line;
  std::string sameAs;  // a line that must give the same status, values and lines
};

TEST(VelunorCalcBatch, FieldsAreSplitAtTabsOrElseAtRunsOfBlanks) {
  const std::vector<std::string> loxodrome{"loxodrome", "--batch", "--format", "jsonl"};
  const std::vector<std::string> dms{"loxodrome", "--dms", "--batch", "--format", "jsonl"};
  const std::vector<std::string> weekday{"weekday", "--batch", "--format", "jsonl"};
  // Some pairs agree in failing. "4 0" is one field between tabs and is refused just as "4,0" is;
  // the blank left in "2000 " stops the weekday report just as "abc" does. A leading tab makes an
  // empty first field, which loxodrome reads as 0.
  const SameCaseCase cases[] = {
      {loxodrome, "   50  14    40 -74   ", "50 14 40 -74"},
      {loxodrome, "50\t14\t40\t-74", "50 14 40 -74"},
      // Between tabs a field keeps its blanks, as a window's field would.
      {loxodrome, "50\t 14\t40\t-74  ", "50 14 40 -74"},
      {loxodrome, "\t14\t40\t-74", "0 14 40 -74"},
      {loxodrome, "50\t14\t40\t4 0", "50 14 40 4,0"},
      {weekday, " +2000\t$2\t29", "2000 2 29"},
      {weekday, "2000 \t1\t1", "2000 abc 1"},
      // A masked text holds blanks, so it stands between tabs.
      {dms, " +050* 00' 00\"\t+14:0\t040:00:00\t-74:0:0", "50 14 40 -74"},
      {dms, " -000* 30' 15\"\t0\t0\t0", "-0:30:15 0 0 0"},
  };
  // The "line" and "fields" entries differ by design, since they echo the input, and a message may
  // quote the field's own text. So the comparison covers status, values and lines and leaves the
  // rest out.
  for (const SameCaseCase& c : cases) {
    const Outcome outcome = RunCalc(c.arguments, c.line + "\n" + c.sameAs + "\n");
    const std::vector<json> records = JsonRecords(outcome.out);
    ASSERT_EQ(records.size(), 2u) << c.line;
    EXPECT_EQ(records[0].at("status"), records[1].at("status")) << c.line;
    EXPECT_EQ(records[0].at("values"), records[1].at("values")) << c.line;
    EXPECT_EQ(records[0].at("lines"), records[1].at("lines")) << c.line;
  }

  // A line with a tab is split at tabs alone; blanks then separate nothing.
  const Outcome mixed = RunCalc({"loxodrome", "--batch"}, "50 14\t40\t-74\n");
  // The fields are "50 14", "40" and "-74", hence 3 given.
  ASSERT_EQ(TsvRecords(mixed.out).size(), 1u);
  EXPECT_EQ(TsvRecords(mixed.out)[0]["message"],
            "loxodrome takes 4 fields (LAT1 LON1 LAT2 LON2), 3 given");
  // With no tab in the line, the masked text itself falls apart at its blanks: "+050*", "00'" and
  // "00\"" are three fields, and with the three zeros that makes six instead of four.
  const Outcome masked = RunCalc({"loxodrome", "--dms", "--batch"}, " +050* 00' 00\" 0 0 0\n");
  EXPECT_EQ(TsvRecords(masked.out)[0]["status"], "bad-line");
}

TEST(VelunorCalcBatch, LineEndsAndBlankLines) {
  // CRLF reads as LF; blank lines are skipped but counted; the last line needs no line end;
  // a carriage return inside a line belongs to its field.
  const Outcome outcome = RunCalc({"loxodrome", "--batch"},
                                  "50 14 40 -74\r\n\r\n   \n\n50\t14\t40\t-74\r\n"
                                  "50 1\r4 40 -74\n50 14 40 -74");
  EXPECT_EQ(outcome.status, 3);
  const auto records = TsvRecords(outcome.out);
  ASSERT_EQ(records.size(), 4u);
  const std::string lineNumbers[] = {"1", "5", "6", "7"};
  const std::string statuses[] = {"ok", "ok", "message", "ok"};
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].at("line"), lineNumbers[i]);
    EXPECT_EQ(records[i].at("status"), statuses[i]);
  }
  EXPECT_EQ(records[1].at("orthodrome_km"), "6601.0485");
  EXPECT_EQ(records[1].at("course_deg"), "80.8359");
  // The message shows the carriage return as the two characters \r, so that the record stays on
  // one line.
  EXPECT_EQ(records[2].at("message"), " Chybně zadané číslo: \"1\\r4\" ");
}

// A spreadsheet's "UTF-8 text" export begins with a byte-order mark: every report's first
// line reads as if it were not there; the same bytes later in the input are the field's own.
TEST(VelunorCalcBatch, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::vector<std::string> kCases[] = {
      {"loxodrome", "50 14 40 -74"},
      {"twilight", "50 20 -0.85"},
      {"weekday", "2026\t6\t21"},
      {"sun", "2026-06-21 50 14 UTC"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunCalc({c[0], "--batch"}, mark + c[1] + "\n" + mark + c[1] + "\n");
    const auto records = TsvRecords(outcome.out);
    ASSERT_EQ(records.size(), 2u) << c[0];
    EXPECT_EQ(records[0].at("status"), "ok") << c[0] << ": " << records[0].at("message");
    EXPECT_NE(records[1].at("status"), "ok") << c[0];
  }
}

TEST(VelunorCalcBatch, BadLineGetsItsRecordAndTheRunGoesOn) {
  // "0 0 0 " takes 6 of the 65536 bytes. The zeros that follow still read as the number 0, so this
  // line is a good case and tests nothing but the length limit.
  const std::string longest = "0 0 0 " + std::string(65536 - 6, '0');  // 64 KiB exactly
  // The limit is tested from both sides: `longest` passes even with CRLF after it, so the line end
  // is not counted, while one more "0" makes 65537 bytes and is refused. After each bad line a
  // good one follows at some point, showing that reading picks up again at the right place, even
  // after the line of 200006 bytes.
  const std::string input = "50 14 40\n" + std::string(200000, '1') + " 0 0 0\n" +
                            "50 14 40 -74\n" + "5\xff 14 40 -74\n" + longest + "\r\n" + longest +
                            "0\n" + "50 14 40 -74 0\n" + "0 0 0 0";
  const Outcome outcome = RunCalc({"loxodrome", "--batch"}, input);
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err, "");
  const auto records = TsvRecords(outcome.out);
  // No input line is blank, so entry i belongs to line i + 1. The byte in "is not UTF-8 (byte 2)"
  // is counted from 1 within the field: "5" is byte 1 and 0xFF is byte 2.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"bad-line", "loxodrome takes 4 fields (LAT1 LON1 LAT2 LON2), 3 given"},
      {"bad-line", "the line is longer than 65536 bytes"},
      {"ok", ""},
      {"bad-line", "field 1 is not UTF-8 (byte 2)"},
      {"ok", ""},
      {"bad-line", "the line is longer than 65536 bytes"},
      {"bad-line", "loxodrome takes 4 fields (LAT1 LON1 LAT2 LON2), 5 given"},
      {"ok", ""},
  };
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(records[i].at("line"), std::to_string(i + 1));
    EXPECT_EQ(records[i].at("status"), expected[i].first) << i + 1;
    EXPECT_EQ(records[i].at("message"), expected[i].second) << i + 1;
  }

  // The first line has one part too many and the second a decimal angle, which --dms does not
  // accept. Angles are numbered from 1 in the messages.
  const Outcome dms = RunCalc({"loxodrome", "--dms", "--batch", "--format", "jsonl"},
                              "1:2:3:4 0 0 0\n0\t12.5\t0\t0\n0 0 0 1:2:3\n");
  const std::vector<json> dmsRecords = JsonRecords(dms.out);
  ASSERT_EQ(dmsRecords.size(), 3u);
  EXPECT_EQ(dmsRecords[0].at("message"),
            "angle 1 is neither [+|-]D[:M[:S]] nor a 14-character masked text");
  EXPECT_EQ(dmsRecords[1].at("message"),
            "angle 2 is neither [+|-]D[:M[:S]] nor a 14-character masked text");
  // A refused line still echoes its fields as they were split.
  EXPECT_EQ(dmsRecords[1].at("fields"), json::parse(R"(["0", "12.5", "0", "0"])"));
  EXPECT_EQ(dmsRecords[2].at("status"), "ok");

  // A field that is not UTF-8 shows in JSON with U+FFFD, never as bytes that break the line.
  const Outcome invalid = RunCalc({"weekday", "--batch", "--format", "jsonl"}, "2000 \xc3\x28 1\n");
  // 0xC3 opens a two-byte sequence, but 0x28 is "(" and cannot continue it. So the first byte
  // alone is replaced (EF BF BD is U+FFFD in UTF-8) and the "(" survives.
  EXPECT_EQ(JsonRecords(invalid.out).at(0).at("fields").at(1), "\xef\xbf\xbd(");
}

TEST(VelunorCalcBatch, EmptyInputGivesNoRecordAndExitsZero) {
  // No input at all, and input of blank lines alone, must behave alike.
  for (const std::string& input : {std::string(), std::string("\n   \r\n\n")}) {
    const Outcome tsv = RunCalc({"twilight", "--batch"}, input);
    EXPECT_EQ(tsv.status, 0);
    EXPECT_EQ(Lines(tsv.out).size(), 1u);  // the header row
    EXPECT_THAT(tsv.out, testing::StartsWith("line\tstatus\th_deg\th_t_deg\t"));
    // The column count is fixed by the report and not by the cases: line, status and message, plus
    // 38 value columns.
    EXPECT_EQ(Cells(Lines(tsv.out).at(0)).size(), 41u);
    for (const char* format : {"text", "jsonl"}) {
      const Outcome outcome = RunCalc({"twilight", "--batch", "--format", format}, input);
      EXPECT_EQ(outcome.status, 0) << format;
      EXPECT_EQ(outcome.out, "") << format;
      EXPECT_EQ(outcome.err, "") << format;
    }
  }
}

TEST(VelunorCalcBatch, ExitStatusTellsWhetherEveryCaseGaveLines) {
  // Status 0 needs each case to succeed. Below, a month of 13, refused by the report, and a line
  // of two fields, refused by the batch, lead to the same status 3.
  EXPECT_EQ(RunCalc({"weekday", "--batch"}, "2000 1 1\n2100 1 1\n").status, 0);
  EXPECT_EQ(RunCalc({"weekday", "--batch"}, "2000 1 1\n2100 13 1\n").status, 3);
  EXPECT_EQ(RunCalc({"weekday", "--batch"}, "2000 1 1\n2100 1\n").status, 3);
  // Options after the report's name in any order.
  const Outcome reordered =
      RunCalc({"loxodrome", "--format", "text", "--dms", "--batch"}, "50 14 40 -74\n");
  // The opening line with the four angles shows that --dms took effect behind --format; without
  // --dms the report begins with an empty line.
  EXPECT_EQ(reordered.status, 0);
  EXPECT_THAT(reordered.out,
              testing::StartsWith("   (1.  50.0 ; 14.0  ;  2.  40.0 ; -74.0 ; ) \n"));

  // Fields beside --batch, --format without --batch, a missing or unknown format, an option given
  // twice, --dms for a report that has no angles, and an option ahead of the report's name.
  const std::vector<std::string> wrongUsage[] = {
      {"loxodrome", "--batch", "50", "14", "40", "-74"},
      {"loxodrome", "--format", "tsv", "50", "14", "40", "-74"},
      {"loxodrome", "--batch", "--format"},
      {"loxodrome", "--batch", "--format", "csv"},
      {"loxodrome", "--batch", "--format", "text", "--format", "tsv"},
      {"loxodrome", "--batch", "--batch"},
      {"loxodrome", "--dms", "--batch", "--dms"},
      {"weekday", "--dms", "--batch"},
      {"--batch", "loxodrome"},
  };
  for (const std::vector<std::string>& arguments : wrongUsage) {
    // Standard input holds a case that loxodrome could answer, so an empty standard output shows
    // that the arguments were refused before any record was written.
    const Outcome outcome = RunCalc(arguments, "50 14 40 -74\n");
    EXPECT_EQ(outcome.status, 2) << Label(arguments);
    EXPECT_EQ(outcome.out, "") << Label(arguments);
    EXPECT_THAT(outcome.err, HasSubstr("Usage:")) << Label(arguments);
  }
}

// A program that hands over one case at a time through a pipe gets each record before it
// writes the next case.
TEST(VelunorCalcBatch, ACaseThroughAPipeIsAnsweredAtOnce) {
  // RunCalc cannot test this, because it puts the whole input in a file before the program starts.
  // Here the test keeps the write end of the program's standard input open between cases.
  std::array<int, 2> in{};
  std::array<int, 2> out{};
  // O_CLOEXEC keeps the test's pipe ends out of the child. If the child inherited in[1], it would
  // hold its own input open and never see the end of it. The copies made by dup2 below do not
  // carry the flag, so they survive the exec.
  ASSERT_EQ(pipe2(in.data(), O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(out.data(), O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<std::string> argvStrings{VELUNOR_CALC_PATH, "weekday", "--batch", "--format", "text"};
  // The pointers refer into argvStrings, which must stay unchanged until the spawn; the list has
  // to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& argument : argvStrings) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, VELUNOR_CALC_PATH, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  // While the test held this write end, reading from out[0] would not report end of file after the
  // program exits.
  close(out[1]);

  // Reads until `expected` has come, or nothing more comes for 30 s.
  const auto receive = [&out](const std::string& expected) {
    std::string got;
    pollfd fd{out[0], POLLIN, 0};
    // On a timeout or end of file the caller gets whatever came so far, and its comparison fails
    // if that is short. Reads are not cut to the expected size, so surplus bytes arriving with the
    // record show up too.
    while (got.size() < expected.size() && poll(&fd, 1, 30000) > 0) {
      char buffer[256];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  };
  const std::pair<std::string, std::string> cases[] = {
      {"2000 1 1\n", "\n Den je  sobota \n\n"},
      {"2000 2 29\n", "\n Den je  úterý \n\n"},
  };
  // The input is still open when the answer is awaited. A program that held its output back until
  // the end of input would run into the 30 s limit and the comparison would fail.
  for (const auto& [line, record] : cases) {
    ASSERT_EQ(write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    EXPECT_EQ(receive(record), record) << line;
  }
  // Closing the pipe is the end of input. "more" is merely a text that is not empty, so that
  // receive really waits: it must then meet end of file with nothing further written.
  close(in[1]);
  EXPECT_EQ(receive("more"), "");
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// ---- Every record equals the single-case form's output -------------------------------------

enum class Kind { kDecimal, kDms };

// Makes field texts that mix plausible numbers with odd ones. All draws share one engine, so a
// text depends on the seed and on each draw before it; adding or reordering a call changes the
// cases that follow.
class RandomTexts {
 public:
  explicit RandomTexts(unsigned seed) : engine_(seed) {}

  // Both bounds are included, which is why an array index is drawn up to size - 1.
  int Whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool OneIn(int n) { return Whole(1, n) == 1; }

  // A decimal text, with now and then one that is no number, too large, empty or padded.
  std::string Decimal(int magnitude) {
    static const char* const kOdd[] = {"",    "abc", "1e39", "-1e39", "4,5",   " 12 ", "90",
                                       "-90", "180", "0",    "-0.0",  "1e-40", "+7"};
    if (OneIn(12)) return kOdd[Whole(0, std::size(kOdd) - 1)];
    // `magnitude` bounds the whole part alone, so 95 can still give "-95.123456". One text in four
    // has no fraction.
    std::string text = OneIn(2) ? "-" : "";
    text += std::to_string(Whole(0, magnitude));
    if (!OneIn(4)) {
      text += '.';
      const int decimals = Whole(1, 6);
      for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + Whole(0, 9));
    }
    return text;
  }

  // [+|-]D[:M[:S]], or now and then a whole masked text.
  std::string Dms(int maxDegrees) {
    // Gives "-" in a third of the texts, "+" in a sixth and no sign in half.
    const char* const sign = OneIn(3) ? "-" : (OneIn(4) ? "+" : "");
    const int degrees = Whole(0, maxDegrees);
    // The mask has 14 characters, as in " +050* 00' 00\"": a blank, the sign, three digits of
    // degrees, then two each for minutes and seconds. It needs a sign, so an empty one becomes
    // "+". Minutes and seconds run to 99, past 59 on purpose of covering texts beyond the usual
    // range.
    if (OneIn(6)) {
      char masked[32];
      std::snprintf(masked, sizeof masked, " %c%03d* %02d' %02d\"", *sign == '-' ? '-' : '+',
                    degrees, Whole(0, 99), Whole(0, 99));
      return masked;
    }
    // Appended piece by piece: g++ 12 at -O3 reports a false -Wrestrict inside a literal put
    // before a std::string.
    std::string text = sign;
    text += std::to_string(degrees);
    // Of the texts without a mask, a quarter stop at D, a quarter at D:M, and half go on to D:M:S.
    if (OneIn(4)) return text;
    (text += ':') += std::to_string(Whole(0, 99));
    if (OneIn(3)) return text;
    (text += ':') += std::to_string(Whole(0, 99));
    return text;
  }

  // The overload for weekday fields: one time in 15 the given junk text instead of a number. The
  // call in the return statement is the one with two bounds.
  std::string Whole(const char* junk, int low, int high) {
    if (OneIn(15)) return junk;
    return std::to_string(Whole(low, high));
  }

 private:
  std::mt19937 engine_;
};

// Returns the fields in command-line order. The ranges reach past what the reports accept: angles
// to 95 and 200 degrees, months from -1 to 13, days from -2 to 40, and years early enough to meet
// the calendar message. `kind` has no effect on weekday.
std::vector<std::string> RandomFields(const std::string& report, Kind kind, RandomTexts& random) {
  const auto angle = [&](int magnitude) {
    return kind == Kind::kDms ? random.Dms(magnitude) : random.Decimal(magnitude);
  };
  if (report == "loxodrome") return {angle(95), angle(200), angle(95), angle(200)};
  if (report == "twilight") return {angle(95), angle(30), angle(100)};
  return {random.Whole("x", 1570, 2210), random.Whole("", -1, 13), random.Whole("2 ", -2, 40)};
}

// A batch line for the fields: tabs where a field is empty or holds a blank, otherwise tabs
// or runs of blanks as it falls.
std::string BatchLine(const std::vector<std::string>& fields, RandomTexts& random) {
  // One tab makes the whole line split at tabs alone, so the separator is chosen once per line.
  // With blanks, the fields "", "5", "0" would become " 5 0" and read as two fields; with tabs
  // they stay three.
  bool tabs = random.OneIn(2);
  for (const std::string& field : fields) {
    if (field.empty() || field.find(' ') != std::string::npos) tabs = true;
  }
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += tabs ? std::string("\t") : std::string(random.Whole(1, 3), ' ');
    line += fields[i];
  }
  return line;
}

// The single-case form prints the message, while the batch also names the failure, so the name is
// looked up here. An unknown message gives a text that matches no status word, and the comparison
// then fails with the message in view.
std::string FailureName(const std::string& message) {
  if (message == "Floating point overflow") return "EOverflow";
  if (message == "Invalid floating point operation") return "EInvalidOp";
  if (message == "Floating point division by zero") return "EZeroDivide";
  return "<unknown failure " + message + ">";
}

struct SingleCase {
  std::string status;   // the batch's status word for the outcome
  std::string lines;    // standard output
  std::string message;  // the last line of standard error, without the program's name
};

// Translates exit status and output into what the batch should record. Standard output is kept for
// failures too, since lines printed before a failure belong to the record. Status 4 takes the
// batch's fixed message instead of one from standard error.
SingleCase RunSingleCase(const std::vector<std::string>& arguments) {
  const Outcome outcome = RunCalc(arguments);
  switch (outcome.status) {
    case 0:
      return {"ok", outcome.out, ""};
    case 1:
      return {FailureName(LastLine(outcome.err)), outcome.out, LastLine(outcome.err)};
    case 3:
      return {"message", outcome.out, LastLine(outcome.err)};
    case 4:
      return {"stopped", outcome.out, "the report stopped without a result"};
    default:
      ADD_FAILURE() << Label(arguments) << " exited " << outcome.status << ": " << outcome.err;
      return {};
  }
}

// The single-case form serves as the reference: each random case is run alone, then all of them
// together in each of the three formats. That makes 153 program starts for each of the five runs.
TEST(VelunorCalcBatch, RecordsEqualTheSingleCaseForm) {
  constexpr int kCases = 150;
  const std::pair<std::string, Kind> runs[] = {{"loxodrome", Kind::kDecimal},
                                               {"loxodrome", Kind::kDms},
                                               {"twilight", Kind::kDecimal},
                                               {"twilight", Kind::kDms},
                                               {"weekday", Kind::kDecimal}};
  // Fixed seeds, 20241 to 20245 after the increment, give each run its own cases and let a failure
  // be repeated.
  unsigned seed = 20240;
  for (const auto& [report, kind] : runs) {
    RandomTexts random(++seed);
    std::vector<std::string> options{report};
    if (kind == Kind::kDms) options.push_back("--dms");
    options.push_back("--batch");

    std::string input;
    std::vector<SingleCase> singles;
    std::string expectedText;
    for (int i = 0; i < kCases; ++i) {
      const std::vector<std::string> fields = RandomFields(report, kind, random);
      input += BatchLine(fields, random) + (random.OneIn(5) ? "\r\n" : "\n");
      std::vector<std::string> arguments{report};
      if (kind == Kind::kDms) arguments.push_back("--dms");
      arguments.insert(arguments.end(), fields.begin(), fields.end());
      // The reference is used within this pass alone, because the next emplace_back may move the
      // elements.
      const SingleCase& single = singles.emplace_back(RunSingleCase(arguments));
      expectedText += single.lines;
      // The same layout as a text record: the lines, a status line for a failed case, then the
      // closing empty line.
      if (single.status != "ok") expectedText += single.status + "\t" + single.message + "\n";
      expectedText += "\n";
    }
    const std::string label = report + (kind == Kind::kDms ? " --dms" : "");

    std::vector<std::string> text = options;
    text.insert(text.end(), {"--format", "text"});
    // Compared as one string, so a missing separator or a record out of order fails as well.
    EXPECT_EQ(RunCalc(text, input).out, expectedText) << label;

    std::vector<std::string> jsonl = options;
    jsonl.insert(jsonl.end(), {"--format", "jsonl"});
    const std::vector<json> jsonRecords = JsonRecords(RunCalc(jsonl, input).out);
    const auto tsvRecords = TsvRecords(RunCalc(options, input).out);
    // The loop below indexes all three lists by the same i, so their sizes have to agree first.
    ASSERT_EQ(jsonRecords.size(), singles.size()) << label;
    ASSERT_EQ(tsvRecords.size(), singles.size()) << label;
    for (std::size_t i = 0; i < singles.size(); ++i) {
      const SingleCase& single = singles[i];
      const json& record = jsonRecords[i];
      const std::string where = label + ", line " + std::to_string(i + 1);
      EXPECT_EQ(record.at("status"), single.status) << where;
      EXPECT_EQ(JoinedLines(record), single.lines) << where;
      // A good record has no "message" key; the default "" then matches the empty message of the
      // single case.
      EXPECT_EQ(record.value("message", ""), single.message) << where;

      // A copy, because operator[] on a map is not available through a const reference.
      auto tsv = tsvRecords[i];
      EXPECT_EQ(tsv["line"], std::to_string(i + 1)) << where;
      EXPECT_EQ(tsv["status"], single.status) << where;
      EXPECT_EQ(tsv["message"], single.message) << where;
      if (single.status == "ok") {
        for (const auto& [name, value] : record.at("values").items()) {
          // A value the report does not have is null in JSON and an empty cell in tsv.
          EXPECT_EQ(value.is_null() ? "" : value.get<std::string>(), tsv[name]) << where;
        }
      }
    }
  }
}

// ---- Messages on one line ------------------------------------------------------------------

TEST(VelunorCalcBatch, MessagesInRecordsShowControlCharactersEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("x\0y", 3), "x\\x00y"},
      {"1\r2", "1\\r2"},
      {"\x7f\xc2\x9b"
       "2J",
       "\\x7f\\u009b2J"},
      {"\u202e"
       "12",
       "\\u202e12"},
      {"1\u2028"
       "2\u00a0",
       "1\\u20282\\u00a0"},
  };
  for (const auto& [field, shown] : cases) {
    const std::string message = " Chybně zadané číslo: \"" + shown + "\" ";
    const std::string line = "50\t" + field + "\t-0.85\n";
    EXPECT_EQ(TsvRecords(RunCalc({"twilight", "--batch"}, line).out).at(0).at("message"), message)
        << shown;
    EXPECT_EQ(RunCalc({"twilight", "--batch", "--format", "text"}, line).out,
              "message\t" + message + "\n\n")
        << shown;
    // JSON escapes by its own rules, and the invisible characters as the other formats do;
    // the text read back is the message as the report made it.
    const Outcome jsonl = RunCalc({"twilight", "--batch", "--format", "jsonl"}, line);
    EXPECT_EQ(Lines(jsonl.out).size(), 1u) << shown;
    for (const char* invisible : {"\u202e", "\u2028", "\u00a0"}) {
      EXPECT_EQ(jsonl.out.find(invisible), std::string::npos) << shown;
    }
    EXPECT_EQ(JsonRecords(jsonl.out).at(0).at("message"),
              " Chybně zadané číslo: \"" + field + "\" ")
        << shown;
  }
}

}  // namespace
}  // namespace velunor
