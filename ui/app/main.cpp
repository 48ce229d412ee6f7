// Program start: the application object, the main window, the message loop.

#include <QPointer>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/extended.h"
#include "ui/app/program_help.h"
#include "version/program_version.h"

#include "mainwindow/mdi_zakl_form.h"
#include "mainwindow/pictures.h"
#include "platform/application.h"
#include "platform/hint_tracker.h"

namespace {

// --help and --version alone are answered before Qt starts, so that they need no display;
// any other command line is ignored.
bool AnsweredOption(int argc, char** argv) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fwrite(velunor::ui::kProgramHelp.data(), 1, velunor::ui::kProgramHelp.size(), stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    const std::string line = "velunor " + std::string(velunor::ProgramVersion()) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredOption(argc, argv)) return 0;
  // The program reads no other command line; Qt gets only the program's own name, so that it
  // reads none either.
  static char fallbackName[] = "velunor";
  char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;

  velunor::ui::Application application(qtArgc, qtArgv);
  velunor::ui::Application::setDesktopFileName(QStringLiteral("velunor"));
  velunor::ui::Application::setWindowIcon(velunor::ui::ProgramIcon());
  velunor::ui::InstallHintTracking(application);
  // Checked once Qt and its plugins are loaded, since a loaded library may change it.
  if (!velunor::X87PrecisionIs64Bits()) {
    std::fputs("velunor: the x87 unit does not round to 64 bits; results would lose digits\n",
               stderr);
    return 1;
  }

  // The main window frees itself, and every calculation window with it, when it closes.
  QPointer<velunor::ui::TMdiZaklForm> mainWindow = new velunor::ui::TMdiZaklForm;
  mainWindow->show();
  const int result = velunor::ui::Application::exec();
  delete mainWindow;  // still there only if the loop ended some other way
  return result;
}
