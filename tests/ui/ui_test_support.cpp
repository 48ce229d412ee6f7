#include "ui_test_support.h"

#include <cstddef>

#include "calc/loxodrome.h"
#include "calc/result_lines.h"
#include "calc/twilight.h"
#include "calc/weekday.h"

namespace velunor::ui::testing {
namespace {

template <typename Fields>
Fields ToFields(const std::vector<std::string>& plain, const std::vector<std::string>& masked) {
  Fields fields;
  for (std::size_t i = 0; i < fields.plain.size(); ++i) {
    fields.plain[i] = plain.at(i);
    fields.masked[i] = masked.at(i);
  }
  return fields;
}

}  // namespace

QStringList ToQt(const std::vector<std::string>& lines) {
  QStringList result;
  for (const std::string& line : lines) result << QString::fromStdString(line);
  return result;
}

QStringList ReportLines(AstrMode mode, InputKind kind, const std::vector<std::string>& plain,
                        const std::vector<std::string>& masked) {
  VectorResultLines lines;
  const velunor::ShowPlainMessage noMessage = [](const std::string& text) {
    qFatal("the report showed a message where lines were expected: %s", text.c_str());
  };
  switch (mode) {
    case AstrMode::amLoxodrome:
      ReportLoxodrome(kind, ToFields<LoxodromeFields>(plain, masked), lines, noMessage);
      break;
    case AstrMode::amTwilight:
      ReportTwilight(kind, ToFields<TwilightFields>(plain, masked), lines, noMessage);
      break;
    case AstrMode::amWeekday:
      ReportWeekday(plain.at(0), plain.at(1), plain.at(2), lines, noMessage);
      break;
  }
  return ToQt(lines.lines());
}

}  // namespace velunor::ui::testing
