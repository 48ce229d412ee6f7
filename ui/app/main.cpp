// Program start: the application object, the main window, the message loop.

#include <QPointer>
#include <cstdio>

#include "calc/extended.h"

#include "mainwindow/mdi_zakl_form.h"
#include "mainwindow/pictures.h"
#include "platform/application.h"
#include "platform/hint_tracker.h"

int main(int argc, char** argv) {
  // The program reads no command line; Qt gets only the program's own name, so that it reads
  // none either.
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
