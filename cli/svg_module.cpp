// The module velunor-calc loads for --svg: draws the picture with Qt, offscreen unless
// QT_QPA_PLATFORM says otherwise.
#include "cli/svg_output.h"

#include <QGuiApplication>
#include <QSaveFile>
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
    case Report::kWeekday:
      // The window's fields: year in Edit1, month in Edit4, day in Edit3.
      fields.kind = charts::PictureKind::kMonth;
      fields.plain[0] = run.fields[0];
      fields.plain[3] = run.fields[1];
      fields.plain[2] = run.fields[2];
      return fields;
  }
  auto& texts = run.kind == InputKind::ikMinSec ? fields.masked : fields.plain;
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

std::string DrawSvg(const RunReport& run) {
  if (!run.svgFile) return "no picture file named";
  const charts::PictureOutcome outcome = charts::SolvePicture(FieldsOf(run));
  const auto* picture = std::get_if<charts::Picture>(&outcome);
  if (picture == nullptr) return "the case has no picture";

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQtNotes);
  int argc = 1;
  char name[] = "velunor-calc";
  char* argv[] = {name, nullptr};
  const QGuiApplication application(argc, argv);

  const std::shared_ptr<const charts::Coastlines> coastlines =
      run.report == Report::kLoxodrome ? Coastlines() : nullptr;
  const QByteArray svg =
      charts::PictureSvg(*picture, charts::DefaultPictureSize(*picture), coastlines.get());
  QSaveFile file(QString::fromStdString(*run.svgFile));
  if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size() || !file.commit()) {
    return *run.svgFile + ": " + file.errorString().toStdString();
  }
  return {};
}

}  // namespace
}  // namespace velunor::cli

void VelunorCalcWriteSvg(const velunor::cli::RunReport& run, std::string& problem) {
  problem = velunor::cli::DrawSvg(run);
}
