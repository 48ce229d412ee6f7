// The jsonl records are written by hand; here they are held byte for byte against the JSON
// library's own compact dump of the same record, built as an object as the library's users
// build it: over the strings that need escaping and the ill-formed UTF-8 a bad line brings,
// and over every report's records (values, none, messages, failures, bad lines).

#include <gtest/gtest.h>

#include <utf8/checked.h>
#include <nlohmann/json.hpp>

#include <cstdio>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/invisible_characters.h"
#include "calc/report_description.h"
#include "calc/reports.h"
#include "cli/batch_records.h"
#include "cli/case_run.h"
#include "cli/json_text.h"

namespace velunor::cli {
namespace {

using Json = nlohmann::ordered_json;

// The library writes every character but the controls as it is; the records escape those that
// are invisible or reorder text (calc/invisible_characters.h). The dump holds them only inside
// its strings, so writing each of its code points so afterwards is the records' text.
std::string WithInvisibleCharactersEscaped(const std::string& dump) {
  std::string out;
  for (auto at = dump.begin(); at != dump.end();) {
    const auto start = at;
    const char32_t c = utf8::next(at, dump.end());  // the dump is well-formed UTF-8
    if (IsInvisibleCharacter(c)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out.append(start, at);
    }
  }
  return out;
}

std::string LibraryDump(const Json& value) {
  // A field of a bad line may hold bytes that are not UTF-8; they show as U+FFFD.
  return WithInvisibleCharactersEscaped(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The record as the library builds and dumps it.
std::string LibraryRecord(std::uint64_t lineNumber, std::span<const std::string_view> fields,
                          const CaseResult& result, std::span<const std::string_view> columns) {
  Json record;
  record["line"] = lineNumber;
  Json& fieldTexts = record["fields"] = Json::array();
  for (const std::string_view field : fields) fieldTexts.push_back(field);
  record["status"] = StatusWord(result);
  Json& values = record["values"] = Json::object();
  if (result.status == CaseStatus::kOk) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string* value = result.values.at(i);
      values[std::string(columns[i])] = value != nullptr ? Json(*value) : Json();
    }
  }
  record["lines"] = result.lines;
  if (!result.message.empty()) record["message"] = result.message;
  return LibraryDump(record) + "\n";
}

// Pieces of texts: plain ASCII, every escaped character, Czech and other well-formed
// characters of two to four bytes (bidi marks and U+FFFD among them), and ill-formed UTF-8 of
// every kind: stray continuation bytes, overlong forms, surrogates, code points past U+10FFFF,
// bytes that never occur, sequences cut short.
const std::vector<std::string> kPieces = {"50",
                                          "-74.5",
                                          " ",
                                          "abc",
                                          "\"",
                                          "\\",
                                          "/",
                                          "\b",
                                          "\t",
                                          "\n",
                                          "\f",
                                          "\r",
                                          std::string(1, '\0'),
                                          "\x01",
                                          "\x1f",
                                          "\x7f",
                                          "\xc2\x80",
                                          "\xc2\x9b",
                                          "\xc2\xa0",
                                          "č",
                                          "Chybně zadané číslo",
                                          "°",
                                          "\xe2\x80\x8f",
                                          "\xe2\x80\xae",
                                          "\xef\xbf\xbd",
                                          "\xf0\x9f\x98\x80",
                                          "\xf4\x8f\xbf\xbf",
                                          "\x80",
                                          "\xbf",
                                          "\xc0\x80",
                                          "\xc1\xbf",
                                          "\xe0\x80\x80",
                                          "\xe0\x9f\xbf",
                                          "\xed\xa0\x80",
                                          "\xed\xbf\xbf",
                                          "\xf0\x80\x80\x80",
                                          "\xf4\x90\x80\x80",
                                          "\xf5\x80\x80\x80",
                                          "\xfe",
                                          "\xff",
                                          "\xc3",
                                          "\xe2\x82",
                                          "\xf0\x9f\x98",
                                          "\xe2",
                                          "\xf0\x9f",
                                          "\xf0",
                                          "\xed\x9f"};

std::string RandomText(std::mt19937_64& random) {
  std::string text;
  const std::size_t count = random() % 6;
  for (std::size_t i = 0; i < count; ++i) {
    if (random() % 4 == 0) {
      text += static_cast<char>(random());  // any byte
    } else {
      text += kPieces[random() % kPieces.size()];
    }
  }
  return text;
}

TEST(JsonString, IsTheLibrarysDumpOfTheString) {
  std::vector<std::string> texts = kPieces;
  texts.emplace_back();
  for (int byte = 0; byte < 256; ++byte) texts.emplace_back(1, static_cast<char>(byte));
  std::mt19937_64 random(30);
  for (int i = 0; i < 200000; ++i) texts.push_back(RandomText(random));
  for (const std::string& text : texts) {
    std::string written;
    AppendJsonString(written, text);
    ASSERT_EQ(written, LibraryDump(Json(text))) << testing::PrintToString(text);
  }
}

// How many bytes at the start of `text` the writer takes as they are (JsonPlainPrefix), byte
// by byte: ASCII but the controls, '"' and '\\', and the two-byte characters led by C3 to DF
// but D8.
std::size_t PlainPrefixByteByByte(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = 0;
  while (i < text.size()) {
    if (byte(i) >= 0x20 && byte(i) < 0x80 && byte(i) != '"' && byte(i) != '\\') {
      ++i;
    } else if (byte(i) >= 0xC3 && byte(i) <= 0xDF && byte(i) != 0xD8 && i + 1 < text.size() &&
               byte(i + 1) >= 0x80 && byte(i + 1) <= 0xBF) {
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

// Every byte and every piece above, and the other characters led by C2 and D8 or of two bytes
// at the edges of the leads' range.
std::vector<std::string> EveryPiece() {
  std::vector<std::string> pieces = kPieces;
  for (int byte = 0; byte < 256; ++byte) pieces.emplace_back(1, static_cast<char>(byte));
  pieces.insert(pieces.end(), {"\xe2\x80\xa8", "\xe2\x80\xa9", "\xc2\xad", "\xd8\x9c", "\xd8\x80",
                               "\xef\xbb\xbf", "\xe3\x80\x80", "\xc3\x80", "\xd7\xbf", "\xd9\x80",
                               "\xdf\xbf", "\xdf\xc0", "\xc3\xc3\xa1", "ř", "á", "\xc5\xc5"});
  return pieces;
}

// The writer looks at sixteen, eight or fewer bytes at once and copies them whole; every piece
// at every place in plain runs of every length up to a few steps, and its look against the
// plain bytes one by one.
TEST(JsonString, EveryPieceAtEveryPlaceOfAPlainRun) {
  const std::vector<std::string> pieces = EveryPiece();
  for (std::size_t length = 0; length <= 40; ++length) {
    for (std::size_t before = 0; before <= length; ++before) {
      for (const std::string& piece : pieces) {
        const std::string text =
            std::string(before, 'a') + piece + std::string(length - before, 'Z');
        std::string written = "[";  // after other text, as in a record
        AppendJsonString(written, text);
        ASSERT_EQ(written, "[" + LibraryDump(Json(text))) << testing::PrintToString(text);
        ASSERT_EQ(JsonPlainPrefix(text), PlainPrefixByteByByte(text))
            << testing::PrintToString(text);
      }
    }
  }
}

// The same amid two-byte characters, which the steps take as plain: the bytes around the piece
// are a Czech text cut at any byte, so that a character's lead byte or continuation byte stands
// at every place of a step, alone or whole, next to every piece (a step's first and last byte
// among them) and at the text's ends.
TEST(JsonString, EveryPieceAtEveryPlaceAmidTwoByteCharacters) {
  std::vector<std::string> pieces;
  for (const std::string& piece : EveryPiece()) {
    const auto first = static_cast<unsigned char>(piece.empty() ? 0 : piece[0]);
    if (first >= 0x80 || piece.size() != 1 || first < 0x20 || first == '"' || first == 'a') {
      pieces.push_back(piece);  // each byte from 0x80 on and the multi-byte pieces; a few others
    }
  }
  for (const std::string_view background : {"č", "ař", "ab ěščř*", "ž"}) {
    const auto cycled = [&](std::size_t from, std::size_t count) {
      std::string bytes;
      for (std::size_t i = from; i < from + count; ++i) bytes += background[i % background.size()];
      return bytes;
    };
    for (std::size_t length = 0; length <= 40; ++length) {
      for (std::size_t before = 0; before <= length; ++before) {
        for (const std::string& piece : pieces) {
          const std::string text = cycled(0, before) + piece + cycled(before, length - before);
          std::string written = "[";
          AppendJsonString(written, text);
          ASSERT_EQ(written, "[" + LibraryDump(Json(text))) << testing::PrintToString(text);
          ASSERT_EQ(JsonPlainPrefix(text), PlainPrefixByteByByte(text))
              << testing::PrintToString(text);
        }
      }
    }
  }
}

// Room made for less than the text needs (escapes six times as long as their bytes, values
// longer than a record's guess) is made larger on the way.
TEST(JsonString, MoreRoomIsMadeAsTheTextNeedsIt) {
  std::mt19937_64 random(32);
  for (int i = 0; i < 2000; ++i) {
    std::string out = "x";
    std::string expected = "x";
    {
      JsonTextWriter json(out, random() % 8);
      for (int piece = 0; piece < 12; ++piece) {
        std::string text(random() % 300, '\x01');
        for (char& c : text) {
          if (random() % 3 == 0) c = static_cast<char>(random());
        }
        json.String(text);
        json.Raw(",");
        expected += LibraryDump(Json(text)) + ",";
      }
      json.Number(i);
      expected += std::to_string(i);
    }
    ASSERT_EQ(out, expected);
  }
}

TEST(JsonString, WholeNumbersAreTheLibrarysToo) {
  for (const std::uint64_t n : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{10},
                                std::uint64_t{4294967296}, ~std::uint64_t{0}}) {
    std::string written;
    AppendJsonNumber(written, n);
    EXPECT_EQ(written, LibraryDump(Json(n)));
  }
}

// Field texts of each kind as users give them (numbers, masked angles, dates, zones), texts
// that are no number, values out of range, and random pieces.
std::string FieldText(FieldKind kind, AngleNotation notation, std::mt19937_64& random) {
  static const std::vector<std::string> kNumbers = {
      "50",      "14",   "40",    "-74",  "-0.85",  "89.9", "-90", "180",   "0",
      "",        " ",    "12.5 ", "1e39", "1e4000", "49,5", "x",   "23.44", "-18",
      "1e-4000", "2000", "1",     "13",   "31",     "1583", "$10", "2199",  "29"};
  static const std::vector<std::string> kMasked = {" +050* 05' 15\"",
                                                   " -074* 00' 22\"",
                                                   " +999* 99' 99\"",
                                                   " +000* 00' 00\"",
                                                   "",
                                                   "+50:5:15",
                                                   "\"",
                                                   "garbage"};
  static const std::vector<std::string> kDates = {"2026-12-15", "2000-02-29", "1800-01-01",
                                                  "2026-13-01", "yesterday",  ""};
  static const std::vector<std::string> kZones = {"Europe/Prague", "UTC",    "Pacific/Chatham",
                                                  "Mars/Olympus",  "../etc", ""};
  const auto pick = [&](const std::vector<std::string>& from) {
    return random() % 8 == 0 ? RandomText(random) : from[random() % from.size()];
  };
  switch (kind) {
    case FieldKind::kAngle:
      return pick(notation == AngleNotation::kDms ? kMasked : kNumbers);
    case FieldKind::kNumber:
      return pick(kNumbers);
    case FieldKind::kDate:
      return pick(kDates);
    case FieldKind::kZone:
      return pick(kZones);
    default:  // a report's own texts (a navigator's positions): numbers read there too
      return pick(kNumbers);
  }
}

// Every report of the list, in each input kind it takes: cases made of its fields' kinds (with
// the fields a batch line may add, now and then), and lines that gave no case.
TEST(JsonlRecord, IsTheLibrarysDumpOfTheRecordForEveryReport) {
  std::mt19937_64 random(31);
  for (ReportIndex report = 0; report < AllReports::kCount; ++report) {
    const ReportDescription& description = *ReportDescriptions()[report];
    for (const AngleNotation kind : {AngleNotation::kDecimal, AngleNotation::kDms}) {
      if (kind == AngleNotation::kDms && !description.takesAngles()) continue;
      const std::unique_ptr<const RecordWriter> writer =
          MakeRecordWriter(BatchFormat::kJsonl, report, kind);
      const std::span<const std::string_view> columns = ValueColumns(report, kind);
      CaseRunner runner(report, kind, true);
      CaseResult result;
      bool seen[5] = {};
      for (int i = 0; i < 1500; ++i) {
        std::vector<std::string> texts;
        const bool addToLine = random() % 2 == 0;
        for (const ReportField& field : description.fields) {
          if (field.option.empty() || (field.lineMayAdd && addToLine)) {
            texts.push_back(FieldText(field.kind, kind, random));
          }
        }
        const std::vector<std::string_view> fields(texts.begin(), texts.end());
        if (i % 10 == 9) {
          // A line that gave no case, as the batch records it.
          result.status = CaseStatus::kBadLine;
          result.message = "expected " + std::to_string(description.givenFieldCount()) +
                           " fields " + RandomText(random);
          result.values.clear();
          result.lines.clear();
        } else {
          runner.Run(fields, result);
        }
        seen[static_cast<int>(result.status)] = true;
        std::string written;
        writer->AppendRecord(written, static_cast<std::uint64_t>(i) + 1, fields, result);
        ASSERT_EQ(written,
                  LibraryRecord(static_cast<std::uint64_t>(i) + 1, fields, result, columns))
            << description.name << " " << testing::PrintToString(texts);
      }
      // The cases reached values, messages and bad lines.
      EXPECT_TRUE(seen[static_cast<int>(CaseStatus::kOk)]) << description.name;
      EXPECT_TRUE(seen[static_cast<int>(CaseStatus::kBadLine)]) << description.name;
    }
  }
}

}  // namespace
}  // namespace velunor::cli
