#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/report_run.h"
#include "calc/solvers.h"

namespace velunor {

// The texts of the latitude, the Sun's declination and the Sun's altitude h, in degrees.
struct TwilightTexts {
  AngleNotation notation = AngleNotation::kDecimal;
  std::array<std::string_view, 3> angles;
  // false: the run writes no lines (a caller that shows only values, a tsv batch, spares their
  // cost); everything else of the run is the same.
  bool writeLines = true;
  // When given, lines of an earlier run that a run writing lines takes for its own, writing
  // over them in their room (a caller that runs many cases hands back the last one's); their
  // texts are not read, and a run that writes no lines leaves them where they are.
  std::vector<std::string>* spareLines = nullptr;
};

struct TwilightInputs {
  Real6 latitude;
  Real6 declination;
  Real6 altitude;
};

using TwilightRun = ReportRun<TwilightInputs, TwilightSolution>;

// The Sun's hour angles at h, 0, -6, -12 and -18 degrees, with the times between them.
// A decimal text that is not a number ends in a message. A decimal text beyond the Real6 range
// ends in EOverflow; the lines then hold the one empty line written before the reading. Lines:
// an empty line, the header line, one row line per row (report_text.h). `bounded` holds the inputs
// after the solver's limits. Without writeLines no lines. Raises nothing.
TwilightRun RunTwilight(const TwilightTexts& texts);

// The lines of a run that wrote them (kLines): its header line (AppendTwilightHeaderLine), and
// the line of each row (AppendTwilightRowLine), in the order of the solution's rows.
const std::string& TwilightHeaderLineOf(const TwilightRun& run);
std::span<const std::string, 5> TwilightRowLinesOf(const TwilightRun& run);

}  // namespace velunor
