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
    const auto [latitude1, longitude1, latitude2, longitude2] = reading.Angles();
    const LoxodromeInputs& read =
        run.read.emplace(LoxodromeInputs{{latitude1, longitude1}, {latitude2, longitude2}});
    run.bounded = LoxodromeInputs{BoundedPosition(read.first), BoundedPosition(read.second)};
    if (notation == AngleNotation::kDms && texts.writeLines) {
      run.lines.push_back(LoxodromeEchoLine(read.first, read.second));
      run.lines.emplace_back();
    }

    const LoxodromeSolution& solution =
        run.solution.emplace(SolveLoxodrome(read.first, read.second));
    if (!texts.writeLines) return run;
    for (std::string& line : LoxodromeLines(notation, solution))
      run.lines.push_back(std::move(line));
    // Decimal input puts its empty line in front once the four lines stand.
    if (notation == AngleNotation::kDecimal) {
      run.lines.insert(run.lines.begin(), std::string());
      run.firstLineLast = true;
    }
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
