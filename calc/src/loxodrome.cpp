#include "calc/loxodrome.h"

#include "calc/field_reading.h"
#include "calc/report_text.h"

namespace velunor {

LoxodromeRun RunLoxodrome(const LoxodromeTexts& texts) {
  LoxodromeRun run;
  const AngleNotation notation = texts.notation;
  const AngleTextsReading reading(notation, texts.angles);  // each text read once
  if (std::optional<std::string> message = reading.Message()) {
    RecordMessage(run, std::move(*message));
    return run;
  }
  if (texts.writeLines) run.lines.reserve(6);  // the most lines a run writes
  try {
    const LoxodromeInputs& read = run.read.emplace(InPlace{[&] {
      return LoxodromeInputs{{reading.Angle(0), reading.Angle(1)},
                             {reading.Angle(2), reading.Angle(3)}};
    }});
    const LoxodromeInputs& bounded = run.bounded.emplace(InPlace{[&] {
      return LoxodromeInputs{BoundedPosition(read.first), BoundedPosition(read.second)};
    }});
    if (notation == AngleNotation::kDms && texts.writeLines) {
      run.lines.push_back(LoxodromeEchoLine(read.first, read.second));
      run.lines.emplace_back();
    }

    const LoxodromeSolution& solution = run.solution.emplace(
        InPlace{[&] { return SolveBoundedLoxodrome(bounded.first, bounded.second); }});
    if (!texts.writeLines) return run;
    // Decimal input writes its empty line once the four lines stand (nothing fails from here
    // on), in front of them: it goes in first.
    if (notation == AngleNotation::kDecimal) {
      run.lines.emplace_back();
      run.firstLineLast = true;
    }
    AppendLoxodromeLines(run.lines, notation, solution);
  } catch (const FloatingPointError& error) {
    RecordFailure(run, error);
  }
  return run;
}

std::span<const std::string, 4> LoxodromeSolutionLines(const LoxodromeRun& run) {
  // LoxodromeLines stand last, whatever the notation put before them.
  return std::span<const std::string, 4>(run.lines.end() - 4, 4);
}

}  // namespace velunor
