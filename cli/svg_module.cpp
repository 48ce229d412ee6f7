// The module velunor-calc loads for --svg: draws the picture with Qt on its offscreen platform.
#include "cli/svg_output.h"

#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <variant>

#include "charts/coastlines.h"
#include "charts/paint_picture.h"
#include "charts/picture.h"

namespace velunor::cli {
namespace {

charts::PictureFields FieldsOf(const RunReport& run) {
  charts::PictureFields fields;
  fields.inputKind = run.kind;
  switch (run.report) {
    case Report::kLoxodrome:
      fields.kind = charts::PictureKind::kRouteChart;
      break;
    case Report::kTwilight:
      fields.kind = charts::PictureKind::kSunDay;
      break;
    case Report::kSun:
      // No picture: the command line refuses --svg for it.
      return fields;
    case Report::kWeekday:
      // The window's fields: year in Edit1, month in Edit4, day in Edit3.
      fields.kind = charts::PictureKind::kMonth;
      fields.plain[0] = run.fields[0];
      fields.plain[3] = run.fields[1];
      fields.plain[2] = run.fields[2];
      return fields;
  }
  auto& texts = run.kind == AngleNotation::kDms ? fields.masked : fields.plain;
  for (std::size_t i = 0; i < run.fields.size() && i < texts.size(); ++i) texts[i] = run.fields[i];
  return fields;
}

// Qt's notes about the offscreen platform (no runtime folder, and the like) are no business of
// velunor-calc's output; its critical and fatal messages still go to stderr.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "velunor-calc: %s\n", qPrintable(message));
  }
}

std::shared_ptr<const charts::Coastlines> Coastlines() {
  try {
    return charts::LoadWorldDataBank();
  } catch (const charts::CoastlineFileError& error) {
    std::fprintf(stderr, "velunor-calc: coastlines left out: %s\n", error.what());
    return nullptr;
  }
}

std::string DrawSvg(const RunReport& run, std::string& svg) {
  const charts::PictureOutcome outcome = charts::SolvePicture(FieldsOf(run));
  const auto* picture = std::get_if<charts::Picture>(&outcome);
  if (picture == nullptr) return "the case has no picture";

  // Offscreen whatever QT_QPA_PLATFORM says: a file needs no display, any other platform may
  // fail to start (xcb without a display, a misspelt name), and Qt ends the process when it
  // does. The offscreen platform always starts and gives the same picture everywhere.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQtNotes);
  int argc = 1;
  char name[] = "velunor-calc";
  char* argv[] = {name, nullptr};
  const QGuiApplication application(argc, argv);

  const std::shared_ptr<const charts::Coastlines> coastlines =
      run.report == Report::kLoxodrome ? Coastlines() : nullptr;
  const QByteArray bytes =
      charts::PictureSvg(*picture, charts::DefaultPictureSize(*picture), coastlines.get());
  svg.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return {};
}

}  // namespace
}  // namespace velunor::cli

void VelunorCalcDrawSvg(const velunor::cli::RunReport& run, std::string& svg,
                        std::string& problem) {
  problem = velunor::cli::DrawSvg(run, svg);
}
