#include "platform/application.h"

#include <QFileInfo>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/error_edge.h"
#include "platform/message_boxes.h"
#include "platform/qt_czech_texts.h"

namespace velunor::ui {

QString DefaultTitle(const QString& path) {
  const QString name = QFileInfo(path).completeBaseName();
  if (name.isEmpty()) return name;
  // The first character keeps its case: "/opt/myTOOL.V2.bin" gives "mytool.v2".
  return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back().isLetterOrNumber()) return message + u'.';
  return message;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // applicationFilePath() reads /proc and may be empty in odd setups; argv[0] is the fallback.
  QString path = applicationFilePath();
  if (path.isEmpty() && argc > 0 && argv[0] != nullptr) path = QString::fromLocal8Bit(argv[0]);
  title_ = DefaultTitle(path);
  // Before any widget exists, so that every one of them is built with the Czech texts.
  if (std::unique_ptr<QTranslator> czech = LoadQtCzechTexts()) {
    installTranslator(czech.get());
    czech.release()->setParent(this);
  }
}

Application* Application::instance() {
  return qobject_cast<Application*>(QCoreApplication::instance());
}

QString Application::title() const { return title_; }

void Application::setTitle(const QString& title) { title_ = title; }

QString Application::hint() const { return hint_; }

void Application::setHint(const QString& hint) {
  // An unchanged hint emits nothing, so listeners hear only real changes.
  if (hint == hint_) return;
  hint_ = hint;
  emit hintChanged(hint_);
}

void Application::showException(const std::exception& error) {
  ShowDefaultErrorMessage(QString::fromUtf8(error.what()));
}

// Qt delivers events through here, so wrapping the base call meets a handler's exception before it
// unwinds into the event loop; `handled` is then still false.
bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunCatching(ErrorEnd::kDefaultHandler, [&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

void ShowDefaultErrorMessage(const QString& message) {
  const Application* application = Application::instance();
  ShowErrorBox(application != nullptr ? application->title()
                                      : DefaultTitle(QCoreApplication::applicationFilePath()),
               ErrorBoxText(message));
}

void ShowDefaultError(const std::exception& error) {
  if (Application* application = Application::instance()) {
    application->showException(error);
    return;
  }
  ShowDefaultErrorMessage(QString::fromUtf8(error.what()));
}

namespace {

QtMessageHandler handlerBeforeStart = nullptr;

void WriteToStandardError(const QByteArray& text) {
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
  std::fflush(stderr);
}

void StartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (handlerBeforeStart != nullptr) {
      handlerBeforeStart(type, context, message);
    } else {
      WriteToStandardError(qFormatLogMessage(type, context, message).toLocal8Bit() + '\n');
    }
    return;
  }
  // Qt's own reason names the platforms it has; the suggestion to reinstall is left out, since
  // the usual cause is a display that is not there or not open to this user.
  QByteArray line = "velunor: the display could not be opened (";
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (qEnvironmentVariableIsEmpty(variable)) continue;
    if (!line.endsWith('(')) line += ", ";
    line += QByteArray(variable) + '=' + qgetenv(variable);
  }
  line += "); is its server running, and may this user use it?\n";
  WriteToStandardError(line);
  std::_Exit(1);
}

}  // namespace

void BeginPlatformStart() { handlerBeforeStart = qInstallMessageHandler(StartMessage); }

void EndPlatformStart() { qInstallMessageHandler(handlerBeforeStart); }

}  // namespace velunor::ui
