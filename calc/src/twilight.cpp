#include "calc/twilight.h"

#include "calc/field_reading.h"
#include "calc/report_text.h"
#include "lines_in_place.h"

namespace velunor {

namespace {

// The lines a run writes: the empty line, the header and the five rows.
constexpr std::size_t kTwilightLines = 7;

}  // namespace

TwilightRun RunTwilight(const TwilightTexts& texts) {
  TwilightRun run;
  const AngleTextsReading reading(texts.notation, texts.angles);  // each text read once
  if (std::optional<std::string> message = reading.Message()) {
    RecordMessage(run, std::move(*message));
    return run;
  }
  if (texts.writeLines && texts.spareLines != nullptr) run.lines.swap(*texts.spareLines);
  LinesInPlace lines(run.lines, texts.writeLines ? kTwilightLines : 0);
  try {
    // The empty line comes first, so that a failure of the reading leaves it.
    if (texts.writeLines) lines.Next();
    const TwilightInputs& read = run.read.emplace(InPlace{[&] {
      return TwilightInputs{reading.Angle(0), reading.Angle(1), reading.Angle(2)};
    }});

    const TwilightSolution& solution = run.solution.emplace(
        InPlace{[&] { return SolveTwilight(read.latitude, read.declination, read.altitude); }});
    run.bounded = TwilightInputs{solution.latitude, solution.declination, solution.altitude};
    if (texts.writeLines) {
      AppendTwilightHeaderLine(lines.Next(), solution.altitude);
      // Nothing fails from here on (an hour angle is at most a half turn, which DegreesToHms
      // splits), so every line started is finished.
      for (const TwilightRow& row : solution.rows) AppendTwilightRowLine(lines.Next(), row);
    }
  } catch (const FloatingPointError& error) {
    RecordFailure(run, error);
  }
  lines.Finish();
  return run;
}

// The empty line, the header, then the rows.
const std::string& TwilightHeaderLineOf(const TwilightRun& run) { return run.lines[1]; }

std::span<const std::string, 5> TwilightRowLinesOf(const TwilightRun& run) {
  return std::span<const std::string, 5>(run.lines.begin() + 2, 5);
}

}  // namespace velunor
