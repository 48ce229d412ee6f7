// Program start: the application object, the main window, the message loop.

#include <QPointer>
#include <cstdio>
#include <cstdlib>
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

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Without a display and a platform named, Qt aborts (status 134) and suggests reinstalling the
// program; instead say what is missing and how to start the program under Xvfb. A platform
// named in QT_QPA_PLATFORM (offscreen, vnc, ...) is Qt's to start or to refuse.
bool LacksADisplay(const char* program) {
  if (Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM")) return false;
  // The command as it was typed, where the shell would read it back unchanged.
  std::string command = program != nullptr ? program : "";
  if (command.empty() || command.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTU"
                                                   "VWXYZ0123456789/._+-") != std::string::npos) {
    command = "velunor";
  }
  std::string line =
      "velunor needs a display and there is none (DISPLAY and WAYLAND_DISPLAY are empty); under "
      "Xvfb start it with: Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp & DISPLAY=:99 ";
  line += command;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredOption(argc, argv)) return 0;
  if (LacksADisplay(argc > 0 ? argv[0] : nullptr)) return 1;
  // The program reads no other command line; Qt gets only the program's own name, so that it
  // reads none either.
  static char fallbackName[] = "velunor";
  char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;

  velunor::ui::BeginPlatformStart();
  velunor::ui::Application application(qtArgc, qtArgv);
  velunor::ui::EndPlatformStart();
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
