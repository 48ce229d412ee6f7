#include "platform/message_boxes.h"

#include <cxxabi.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "calc/fp_errors.h"
#include "calc/invisible_characters.h"
#include "platform/application.h"

namespace velunor::ui {
namespace {

QString ApplicationTitle() {
  if (Application* application = Application::instance()) return application->title();
  return DefaultTitle(QCoreApplication::applicationFilePath());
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

constexpr QChar kEllipsis(0x2026);
constexpr QChar kZeroWidthSpace(0x200B);

// The text with a zero-width space after every kMostRunCharacters characters of a run without
// a blank: a label wraps only between words, and a run wider than the screen would widen the
// box past it.
QString WithBreaksInLongRuns(const QString& text) {
  QString broken;
  broken.reserve(text.size() + text.size() / kMostRunCharacters);
  qsizetype run = 0;
  for (const QChar c : text) {
    if (c.isSpace()) {
      run = 0;
    } else if (run == kMostRunCharacters) {
      broken += kZeroWidthSpace;
      run = 0;
    }
    if (!c.isSpace()) ++run;
    broken += c;
  }
  return broken;
}

// A cut never splits a surrogate pair.
QString Cut(const QString& text, qsizetype most) {
  qsizetype at = most;
  if (at > 0 && text.at(at - 1).isHighSurrogate()) --at;
  return text.left(at) + kEllipsis;
}

}  // namespace

QString MessageBoxText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const QChar c : text) {
    if (IsInvisibleCharacter(c.unicode())) {
      shown += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0');
    } else {
      shown += c;
    }
  }
  const qsizetype open = shown.indexOf(u'"');
  const qsizetype close = shown.lastIndexOf(u'"');
  if (open >= 0 && close > open && close - open - 1 > kMostFieldCharacters) {
    shown = Cut(shown.mid(0, close), open + 1 + kMostFieldCharacters) + shown.mid(close);
  }
  if (shown.size() > kMostTextCharacters) shown = Cut(shown, kMostTextCharacters);
  return WithBreaksInLongRuns(shown);
}

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request, QWidget* parent) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption = request.caption;
  switch (request.kind) {
    case MessageBoxKind::kPlain:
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
  auto box = std::make_unique<QMessageBox>(icon, caption, MessageBoxText(request.text),
                                           QMessageBox::Ok, parent);
  // Plain text whatever it holds: a field text is never taken for markup.
  box->setTextFormat(Qt::PlainText);
  return box;
}

void ShowMessageBox(const MessageBoxRequest& request) {
  // Copied, so that a handler may replace itself while it runs.
  const MessageBoxHandler handler = CurrentHandler();
  if (handler) {
    handler(request);
  } else {
    MakeMessageBox(request, QApplication::activeWindow())->exec();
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
