/*
 * Shows plain, warning and error messages through one replaceable handler. The helpers build a
 * request and pass it to ShowMessageBox, which calls the installed handler or, when none is set,
 * opens a modal QMessageBox. The handler is state of the whole process, and a
 * ScopedMessageBoxHandler puts back the one it found, so nested scopes must end in reverse order.
 */
#include "platform/message_boxes.h"

#include <cxxabi.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "calc/fp_errors.h"
#include "platform/application.h"

namespace velunor::ui {
namespace {

QString ApplicationTitle() {
  if (Application* application = Application::instance()) return application->title();
  return DefaultTitle(QCoreApplication::applicationFilePath());
}

void ShowRealMessageBox(const MessageBoxRequest& request) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption = request.caption;
  switch (request.kind) {
    case MessageBoxKind::kPlain:
      // A plain message takes the application's title; the request's own caption is ignored.
      caption = ApplicationTitle();
      break;
    case MessageBoxKind::kWarning:
      icon = QMessageBox::Warning;
      if (caption.isEmpty()) caption = QStringLiteral("Warning");
      break;
    case MessageBoxKind::kError:
      icon = QMessageBox::Critical;
      break;
  }
  QMessageBox box(icon, caption, request.text, QMessageBox::Ok, QApplication::activeWindow());
  // Returns once the user closes the box; other events are handled in the meantime.
  box.exec();
}

MessageBoxHandler& CurrentHandler() {
  static MessageBoxHandler handler;
  return handler;
}

// The class name of the exception's dynamic type, without namespaces or template arguments.
QString ClassName(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
  // The arguments are cut first because they may hold "::" themselves: a::Box<b::C> becomes
  // a::Box, then Box; the other order would leave C>.
  if (const qsizetype bracket = name.indexOf(u'<'); bracket >= 0) name.truncate(bracket);
  if (const qsizetype colons = name.lastIndexOf(QStringLiteral("::")); colons >= 0) {
    name = name.mid(colons + 2);
  }
  return name;
}

}  // namespace

void ShowMessageBox(const MessageBoxRequest& request) {
  // Copied, so that a handler may replace itself while it runs.
  const MessageBoxHandler handler = CurrentHandler();
  if (handler) {
    handler(request);
  } else {
    ShowRealMessageBox(request);
  }
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  // Hands back the handler replaced; setting an empty one brings the real box back.
  return std::exchange(CurrentHandler(), std::move(handler));
}

ScopedMessageBoxHandler::ScopedMessageBoxHandler(MessageBoxHandler handler)
    : previous_(SetMessageBoxHandler(std::move(handler))) {}

ScopedMessageBoxHandler::~ScopedMessageBoxHandler() { SetMessageBoxHandler(std::move(previous_)); }

void ShowPlainMessage(const std::string& text) {
  ShowMessageBox({MessageBoxKind::kPlain, QString(), QString::fromStdString(text)});
}

QString WarningText(const std::exception& error) {
  const auto* floatingPoint = dynamic_cast<const FloatingPointError*>(&error);
  const QString name =
      floatingPoint ? QString::fromLatin1(floatingPoint->typeName()) : ClassName(error);
  // For example, a std::overflow_error gives "An overflow_error occurred".
  return QStringLiteral("An ") + name + QStringLiteral(" occurred");
}

void ShowWarningBox(const std::exception& error) {
  ShowMessageBox({MessageBoxKind::kWarning, QString(), WarningText(error)});
}

void ShowErrorBox(const QString& caption, const QString& text) {
  ShowMessageBox({MessageBoxKind::kError, caption, text});
}

}  // namespace velunor::ui
