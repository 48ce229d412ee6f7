/*
 * Checks the angle texts, reads and solves them, and writes the twilight report if lines are
 * wanted.
 */
#include "calc/twilight.h"

#include "calc/field_reading.h"
#include "calc/report_text.h"

namespace velunor {

TwilightRun RunTwilight(const TwilightTexts& texts) {
  TwilightRun run;
  if (std::optional<std::string> message = AngleTextsMessage(texts.notation, texts.angles)) {
    RecordMessage(run, std::move(*message));
    return run;
  }
  try {
    // The empty line comes first, so that a failure of the reading leaves it.
    if (texts.writeLines) run.lines.emplace_back();
    const auto [latitude, declination, altitude] = ReadAngleTexts(texts.notation, texts.angles);
    // Stored before solving, so a floating-point failure in the solver still leaves the inputs as
    // read.
    run.read = TwilightInputs{latitude, declination, altitude};

    const TwilightSolution& solution =
        run.solution.emplace(SolveTwilight(latitude, declination, altitude));
    // The solver may have limited the angles, so these can differ from `read`.
    run.bounded = TwilightInputs{solution.latitude, solution.declination, solution.altitude};
    if (!texts.writeLines) return run;
    run.lines.push_back(TwilightHeaderLine(solution.altitude));
    for (const TwilightRow& row : solution.rows) run.lines.push_back(TwilightRowLine(row));
  } catch (const FloatingPointError& error) {
    // Lines and results gathered before the failure stay in the run.
    RecordFailure(run, error);
  }
  return run;
}

}  // namespace velunor
