#include "ui_test_support.h"

#include <QRadioButton>
#include <array>
#include <cstddef>
#include <string_view>

#include "calc/loxodrome.h"
#include "calc/twilight.h"
#include "calc/weekday.h"

namespace velunor::ui::testing {
namespace {

// The first N texts of the kind's fields.
template <std::size_t N>
std::array<std::string_view, N> Texts(InputKind kind, const std::vector<std::string>& plain,
                                      const std::vector<std::string>& masked) {
  // The views point into the caller's strings, which must outlive them. Texts beyond N are
  // ignored; too few make at() throw.
  const std::vector<std::string>& texts = kind == InputKind::ikMinSec ? masked : plain;
  std::array<std::string_view, N> views;
  for (std::size_t i = 0; i < N; ++i) views[i] = texts.at(i);
  return views;
}

}  // namespace

QStringList ToQt(const std::vector<std::string>& lines) {
  QStringList result;
  for (const std::string& line : lines) result << QString::fromStdString(line);
  return result;
}

QStringList ReportLines(AstrMode mode, InputKind kind, const std::vector<std::string>& plain,
                        const std::vector<std::string>& masked) {
  const auto linesOf = [](const RunEnd& run) {
    if (run.outcome != ReportOutcome::kLines) {
      qFatal("the report ended otherwise than in its lines: %s", run.message.c_str());
    }
    return ToQt(run.lines);
  };
  switch (mode) {
    case AstrMode::amLoxodrome:
      return linesOf(RunLoxodrome({NotationOf(kind), Texts<4>(kind, plain, masked)}));
    case AstrMode::amTwilight:
      return linesOf(RunTwilight({NotationOf(kind), Texts<3>(kind, plain, masked)}));
    case AstrMode::amWeekday:
      return linesOf(RunWeekday({plain.at(0), plain.at(1), plain.at(2)}));
  }
  return {};
}

void AddEveryWindowKindRows() {
  QTest::addColumn<AstrMode>("mode");
  QTest::addColumn<bool>("minSec");
  QTest::newRow("loxodrome, decimal") << AstrMode::amLoxodrome << false;
  QTest::newRow("loxodrome, minutes and seconds") << AstrMode::amLoxodrome << true;
  QTest::newRow("twilight, decimal") << AstrMode::amTwilight << false;
  QTest::newRow("twilight, minutes and seconds") << AstrMode::amTwilight << true;
  QTest::newRow("weekday") << AstrMode::amWeekday << false;
}

TAstrForm1* OpenWindowOfRow(QMdiArea* area) {
  // QFETCH works only while a test row is running, and its names and types must match the columns
  // added above.
  QFETCH(AstrMode, mode);
  QFETCH(bool, minSec);
  TAstrForm1* form = OpenAstrWindow(area, mode);
  if (minSec) QTest::mouseClick(Named<QRadioButton>(form, "RadioButton1"), Qt::LeftButton);
  return form;
}

}  // namespace velunor::ui::testing
