#include "calc/loxodrome.h"

#include "calc/report_text.h"

namespace velunor {

ReportOutcome ReportLoxodrome(InputKind kind, const LoxodromeFields& fields, ResultLines& lines,
                              const ShowPlainMessage& showPlainMessage) {
  if (!CheckAngleFields(kind, fields, showPlainMessage)) return ReportOutcome::kMessage;
  lines.clear();
  const auto [latitude1, longitude1, latitude2, longitude2] = ReadAngleFields(kind, fields);
  const GeoPosition first{latitude1, longitude1};
  const GeoPosition second{latitude2, longitude2};
  if (kind == InputKind::ikMinSec) {
    lines.append(LoxodromeEchoLine(first, second));
    lines.append("");
  }

  for (const std::string& line : LoxodromeLines(kind, SolveLoxodrome(first, second))) {
    lines.append(line);
  }
  if (kind == InputKind::ikDecimal) lines.insertFront("");
  return ReportOutcome::kLines;
}

}  // namespace velunor
