#include "calc/twilight.h"

#include "calc/field_reading.h"
#include "calc/report_text.h"

namespace velunor {

TwilightRun RunTwilight(const TwilightTexts& texts) {
  TwilightRun run;
  const AngleTextsReading reading(texts.notation, texts.angles);  // each text read once
  if (std::optional<std::string> message = reading.Message()) {
    RecordMessage(run, std::move(*message));
    return run;
  }
  try {
    // The empty line comes first, so that a failure of the reading leaves it.
    if (texts.writeLines) run.lines.emplace_back();
    const TwilightInputs& read = run.read.emplace(InPlace{[&] {
      return TwilightInputs{reading.Angle(0), reading.Angle(1), reading.Angle(2)};
    }});

    const TwilightSolution& solution = run.solution.emplace(
        InPlace{[&] { return SolveTwilight(read.latitude, read.declination, read.altitude); }});
    run.bounded = TwilightInputs{solution.latitude, solution.declination, solution.altitude};
    if (!texts.writeLines) return run;
    run.lines.push_back(TwilightHeaderLine(solution.altitude));
    for (const TwilightRow& row : solution.rows) run.lines.push_back(TwilightRowLine(row));
  } catch (const FloatingPointError& error) {
    RecordFailure(run, error);
  }
  return run;
}

// The empty line, the header, then the rows.
const std::string& TwilightHeaderLineOf(const TwilightRun& run) { return run.lines[1]; }

std::span<const std::string, 5> TwilightRowLinesOf(const TwilightRun& run) {
  return std::span<const std::string, 5>(run.lines.begin() + 2, 5);
}

}  // namespace velunor
