#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/report_run.h"
#include "calc/solvers.h"

namespace velunor {

// The texts of latitude 1, longitude 1, latitude 2 and longitude 2, in degrees.
struct LoxodromeTexts {
  AngleNotation notation = AngleNotation::kDecimal;
  std::array<std::string_view, 4> angles;
  // false: the run writes no lines (a caller that shows only values, a tsv batch, spares their
  // cost); everything else of the run is the same.
  bool writeLines = true;
  // When given, lines of an earlier run that a run writing lines takes for its own, writing
  // over them in their room (a caller that runs many cases hands back the last one's); their
  // texts are not read, and a run that writes no lines leaves them where they are.
  std::vector<std::string>* spareLines = nullptr;
};

struct LoxodromeInputs {
  GeoPosition first;
  GeoPosition second;
};

using LoxodromeRun = ReportRun<LoxodromeInputs, LoxodromeSolution>;

// Orthodrome and loxodrome distances, their difference and the rhumb-line course. A decimal
// text that is not a number ends in a message. A decimal text beyond the Real6 range ends in
// EOverflow with no lines. Lines: for kDms the positions as read and an empty line first, for
// kDecimal an empty line (written last, firstLineLast); then the solution's four lines
// (AppendLoxodromeLines). `bounded` holds the positions BoundedPosition gives. Without writeLines
// no lines. Raises nothing.
LoxodromeRun RunLoxodrome(const LoxodromeTexts& texts);

// The lines of a run that wrote them (kLines) that give its solution: the orthodrome, the
// loxodrome, their difference and the course (AppendLoxodromeLines), wherever the run put them.
std::span<const std::string, 4> LoxodromeSolutionLines(const LoxodromeRun& run);

}  // namespace velunor
