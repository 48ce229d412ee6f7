#pragma once

// Running a report the way a window does, and what its outcome may be.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "calc/fp_errors.h"
#include "calc/report_columns.h"
#include "calc/report_run.h"
#include "check.h"
#include "reference/number_parts.h"
#include "reference/numeric_reference.h"

namespace fuzzcheck {

// A report input is field texts, one per line (a field text holds no line break); for the
// reports with two input kinds, the first line's first byte picks the kind: even bytes ("d")
// the decimal fields, odd bytes ("m") the masked ones.
inline std::vector<std::string> SplitFields(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      fields.emplace_back();
    } else {
      fields.back() += static_cast<char>(data[i]);
    }
  }
  return fields;
}

inline std::string FieldAt(const std::vector<std::string>& fields, std::size_t i) {
  return i < fields.size() ? fields[i] : std::string();
}

inline velunor::AngleNotation KindOf(const std::vector<std::string>& fields) {
  const std::string& first = fields.front();
  return !first.empty() && (static_cast<unsigned char>(first[0]) & 1)
             ? velunor::AngleNotation::kDms
             : velunor::AngleNotation::kDecimal;
}

// Lines a window held before the run, which a message or a silent stop must leave alone.
inline const std::string kEarlierLine = "earlier result";

// A run that leaves its lines out, as a tsv batch asks, against the same run with them: it
// ends the same way and gives the batch the same values; only its lines are missing.
template <typename ReportRun>
void RequireSameWithoutLines(const ReportRun& with, const ReportRun& without,
                             const velunor::ReportColumns<ReportRun>& columns) {
  if (!without.lines.empty()) Fail("a run without lines wrote " + Printable(without.lines));
  Require(with.outcome == without.outcome && with.message == without.message &&
              with.failureName() == without.failureName() &&
              with.read.has_value() == without.read.has_value() &&
              with.bounded.has_value() == without.bounded.has_value() &&
              with.solution.has_value() == without.solution.has_value(),
          "a run without lines ended otherwise than with them");
  if (with.outcome != velunor::ReportOutcome::kLines) return;
  velunor::ValueTexts withValues, withoutValues;
  columns.write(with, withValues);
  columns.write(without, withoutValues);
  Require(withValues.size() == withoutValues.size(), "a run without lines has other values");
  for (std::size_t i = 0; i < withValues.size(); ++i) {
    const std::string* a = withValues.at(i);
    const std::string* b = withoutValues.at(i);
    if ((a == nullptr) != (b == nullptr) || (a != nullptr && *a != *b)) {
      Fail("a run without lines has another value in column " + std::to_string(i));
    }
  }
}

enum class End { kLines, kMessage, kStopped, kOverflow, kInvalidOp, kZeroDivide };

inline const char* Name(End end) {
  switch (end) {
    case End::kLines:
      return "lines";
    case End::kMessage:
      return "message";
    case End::kStopped:
      return "silent stop";
    case End::kOverflow:
      return "EOverflow";
    case End::kInvalidOp:
      return "EInvalidOp";
    case End::kZeroDivide:
      return "EZeroDivide";
  }
  return "?";
}

struct Run {
  End end = End::kLines;
  std::vector<std::string> lines;
  std::vector<std::string> messages;

  bool operator==(const Run&) const = default;
  std::string Describe() const {
    std::string text = std::string(Name(end)) + ", lines " + Printable(lines);
    for (const std::string& message : messages) text += ", message " + Printable(message);
    return text;
  }
};

// Runs a report as a window shows it, on a result box that already holds a line: the box takes
// the run's lines where the run replaces them, and a message shows once. `report()` returns the
// run; a run raises nothing, so anything it throws is a finding.
template <typename Report>
Run RunReport(Report report) {
  Run run;
  try {
    const auto result = report();
    const velunor::RunEnd& end = result;
    switch (end.outcome) {
      case velunor::ReportOutcome::kLines:
        run.end = End::kLines;
        break;
      case velunor::ReportOutcome::kMessage:
        run.end = End::kMessage;
        run.messages.push_back(end.message);
        break;
      case velunor::ReportOutcome::kStopped:
        run.end = End::kStopped;
        break;
      case velunor::ReportOutcome::kFailure:
        if (!end.failure) Fail("a failure without its kind");
        switch (*end.failure) {
          case velunor::FloatingPointFailure::kOverflow:
            run.end = End::kOverflow;
            break;
          case velunor::FloatingPointFailure::kInvalidOp:
            run.end = End::kInvalidOp;
            break;
          case velunor::FloatingPointFailure::kZeroDivide:
            run.end = End::kZeroDivide;
            break;
        }
        break;
      default:
        Fail("an outcome outside ReportOutcome");
    }
    run.lines = end.replacesLines() ? end.lines : std::vector<std::string>{kEarlierLine};
  } catch (const std::exception& e) {
    Fail(std::string("the report threw: ") + e.what());
  }
  return run;
}

// A message or a silent stop leaves the earlier lines; a message is shown once and only then.
inline void CheckUntouched(const Run& run, const std::string& context) {
  const bool untouched = run.lines == std::vector<std::string>{kEarlierLine};
  if (run.end == End::kMessage || run.end == End::kStopped) {
    Require(untouched,
            "lines changed by a run that ended in a " + std::string(Name(run.end)) + context);
  }
  Require((run.end == End::kMessage) == (run.messages.size() == 1) && run.messages.size() <= 1,
          "messages shown do not match the outcome" + context);
}

using LineShape = bool (*)(std::string_view line);

// After a floating-point error the lines written so far stay: the first lines of the shape.
inline bool IsPrefixOfShape(const std::vector<std::string>& lines,
                            const std::vector<LineShape>& shape) {
  if (lines.size() > shape.size()) return false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!shape[i](lines[i])) return false;
  }
  return true;
}

// What a report that checks its decimal fields must do with them: the message for the first
// text that is not a number once its trailing blanks go (an empty text is 0), else the
// overflow error when a value is beyond the Real6 range, else its lines.
struct DecimalExpectation {
  End end = End::kLines;
  std::string message;
};

inline DecimalExpectation ExpectDecimalFields(const std::vector<std::string>& texts) {
  namespace reference = velunor::reference;
  DecimalExpectation expect;
  for (const std::string& text : texts) {
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    const reference::RealReading reading =
        reference::ReadReal(std::string_view(text).substr(0, end + 1));
    if (!reading.number) {
      return {End::kMessage, " Chybně zadané číslo: \"" + text + "\" "};
    }
    if (reading.overflow || reference::Store(reading.value).failure != reference::Failure::kNone) {
      expect.end = End::kOverflow;
    }
  }
  return expect;
}

// The texts of a window's N masked and N plain angle fields, of which a report reads those of
// its input kind.
template <std::size_t N>
struct TwoKindTexts {
  std::array<std::string, N> masked;
  std::array<std::string, N> plain;

  // The texts of `kind`, as a report run takes them.
  std::array<std::string_view, N> Of(velunor::AngleNotation kind) const {
    const std::array<std::string, N>& texts = kind == velunor::AngleNotation::kDms ? masked : plain;
    std::array<std::string_view, N> views;
    for (std::size_t i = 0; i < N; ++i) views[i] = texts[i];
    return views;
  }
};

// The fields of a report with both input kinds: after the kind, the masked texts, then as
// many plain texts. A field that begins with a 0 byte is built from parts: a masked angle or a
// number.
template <typename Fields>
Fields TwoKindFields(const std::vector<std::string>& texts) {
  Fields fields;
  const std::size_t count = fields.masked.size();
  for (std::size_t i = 0; i < count; ++i) {
    fields.masked[i] = TextOf(FieldAt(texts, 1 + i), velunor::reference::BuildMaskedText);
    fields.plain[i] = TextOf(FieldAt(texts, 1 + count + i), velunor::reference::BuildRealText);
  }
  return fields;
}

// A run and the description of its input and outcome that every finding about it carries.
struct DescribedRun {
  Run run;
  std::string context;
};

// Runs a report with both input kinds and checks what holds whatever its lines: a message or a
// silent stop leaves the earlier lines, the decimal fields predict the outcome (and the
// message), and the other kind's fields change nothing. The lines' shape is the caller's.
template <typename Fields, typename Report>
DescribedRun RunTwoKindReport(velunor::AngleNotation kind, const Fields& fields, Report report) {
  const auto runOn = [&](const Fields& texts) {
    return RunReport([&] { return report(kind, texts); });
  };
  const bool decimal = kind == velunor::AngleNotation::kDecimal;
  DescribedRun described{runOn(fields),
                         std::string(decimal ? " (decimal" : " (masked") + " fields"};
  const Run& run = described.run;
  std::string& context = described.context;
  for (const std::string& text : decimal ? fields.plain : fields.masked)
    context += " " + Printable(text);
  context += "): " + run.Describe();
  CheckUntouched(run, context);

  // What the decimal check and the store rule decide before anything is computed.
  DecimalExpectation expect;
  if (decimal) expect = ExpectDecimalFields({fields.plain.begin(), fields.plain.end()});
  Require(run.end == expect.end, std::string("expected the outcome ") + Name(expect.end) + context);
  if (run.end == End::kMessage) {
    Require(run.messages.front() == expect.message,
            "expected the message " + Printable(expect.message) + context);
  }

  // The fields of the other input kind are not read.
  Fields others = fields;
  for (std::string& text : decimal ? others.masked : others.plain) text = "x";
  Require(runOn(others) == run, "the other input kind's fields changed the run" + context);
  return described;
}

}  // namespace fuzzcheck
