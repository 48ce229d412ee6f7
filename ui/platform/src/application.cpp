#include "platform/application.h"

#include <QFileInfo>
#include <memory>

#include "platform/error_edge.h"
#include "platform/message_boxes.h"
#include "platform/qt_czech_texts.h"

namespace velunor::ui {

QString DefaultTitle(const QString& path) {
  const QString name = QFileInfo(path).completeBaseName();
  if (name.isEmpty()) return name;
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
  if (hint == hint_) return;
  hint_ = hint;
  emit hintChanged(hint_);
}

void Application::showException(const std::exception& error) {
  ShowDefaultErrorMessage(QString::fromUtf8(error.what()));
}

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

}  // namespace velunor::ui
