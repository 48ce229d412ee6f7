#include "calc/loxodrome.h"

#include "calc/field_reading.h"
#include "calc/report_text.h"
#include "lines_in_place.h"

namespace velunor {

namespace {

// The most lines a run writes: the positions as read and an empty line, then the solution's.
constexpr std::size_t kLoxodromeLines = 6;

}  // namespace

LoxodromeRun RunLoxodrome(const LoxodromeTexts& texts) {
  LoxodromeRun run;
  const AngleNotation notation = texts.notation;
  const AngleTextsReading reading(notation, texts.angles);  // each text read once
  if (std::optional<std::string> message = reading.Message()) {
    RecordMessage(run, std::move(*message));
    return run;
  }
  if (texts.writeLines && texts.spareLines != nullptr) run.lines.swap(*texts.spareLines);
  LinesInPlace lines(run.lines, texts.writeLines ? kLoxodromeLines : 0);
  try {
    const LoxodromeInputs& read = run.read.emplace(InPlace{[&] {
      return LoxodromeInputs{{reading.Angle(0), reading.Angle(1)},
                             {reading.Angle(2), reading.Angle(3)}};
    }});
    const LoxodromeInputs& bounded = run.bounded.emplace(InPlace{[&] {
      return LoxodromeInputs{BoundedPosition(read.first), BoundedPosition(read.second)};
    }});
    if (notation == AngleNotation::kDms && texts.writeLines) {
      AppendLoxodromeEchoLine(lines.Next(), read.first, read.second);
      lines.Next();
    }

    const LoxodromeSolution& solution = run.solution.emplace(
        InPlace{[&] { return SolveBoundedLoxodrome(bounded.first, bounded.second); }});
    if (texts.writeLines) {
      // Decimal input writes its empty line once the four lines stand (nothing fails from here
      // on), in front of them: it goes in first.
      if (notation == AngleNotation::kDecimal) {
        lines.Next();
        run.firstLineLast = true;
      }
      AppendLoxodromeLines(lines, notation, solution);
    }
  } catch (const FloatingPointError& error) {
    RecordFailure(run, error);
  }
  lines.Finish();
  return run;
}

std::span<const std::string, 4> LoxodromeSolutionLines(const LoxodromeRun& run) {
  // The solution's lines stand last, whatever the notation put before them.
  return std::span<const std::string, 4>(run.lines.end() - 4, 4);
}

}  // namespace velunor
