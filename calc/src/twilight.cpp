#include "calc/twilight.h"

#include "calc/report_text.h"
#include "calc/solvers.h"

namespace velunor {

ReportOutcome ReportTwilight(InputKind kind, const TwilightFields& fields, ResultLines& lines,
                             const ShowPlainMessage& showPlainMessage) {
  if (!CheckAngleFields(kind, fields, showPlainMessage)) return ReportOutcome::kMessage;
  lines.clear();
  lines.append("");
  const auto [latitude, declination, altitude] = ReadAngleFields(kind, fields);

  const TwilightSolution solution = SolveTwilight(latitude, declination, altitude);
  lines.append(TwilightHeaderLine(solution.altitude));
  for (const TwilightRow& row : solution.rows) lines.append(TwilightRowLine(row));
  return ReportOutcome::kLines;
}

}  // namespace velunor
