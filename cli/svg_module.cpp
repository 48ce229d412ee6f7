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

// Qt's notes about the offscreen platform (no runtime folder, and the like) are no business of
// velunor-calc's output; its critical and fatal messages still go to stderr.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "velunor-calc: %s\n", qPrintable(message));
  }
}

std::shared_ptr<const charts::Coastlines> Coastlines() {
  charts::LoadedCoastlines load = charts::LoadCoastlines();
  if (!load.damage.empty()) {
    std::fprintf(stderr, "velunor-calc: coastlines left out: %s\n", load.damage.c_str());
  }
  return std::move(load.coastlines);
}

std::string DrawSvg(const PictureRun& run, std::string& svg) {
  const charts::PictureOutcome outcome =
      std::visit([](const auto* value) { return charts::PictureOf(*value); }, run);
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
      charts::NeedsCoastlines(*picture) ? Coastlines() : nullptr;
  const QByteArray bytes =
      charts::PictureSvg(*picture, charts::DefaultPictureSize(*picture), coastlines.get());
  svg.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return {};
}

}  // namespace
}  // namespace velunor::cli

void VelunorCalcDrawSvg(const velunor::cli::PictureRun& run, std::string& svg,
                        std::string& problem) {
  problem = velunor::cli::DrawSvg(run, svg);
}
