#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <string>

class QMessageBox;
class QWidget;

namespace velunor::ui {

// Every modal message box of the program goes through one replaceable function, so that tests
// can record the boxes instead of blocking on them.
enum class MessageBoxKind {
  kPlain,    // one text and an OK button, the application's title as caption
  kWarning,  // warning icon and caption, one OK button
  kError,    // error icon, the given caption, one OK button
};

struct MessageBoxRequest {
  MessageBoxKind kind;
  QString caption;  // empty for the plain and warning boxes: the platform's own caption
  QString text;
};

using MessageBoxHandler = std::function<void(const MessageBoxRequest&)>;

// Shows the box through the current handler (by default a real, modal QMessageBox).
void ShowMessageBox(const MessageBoxRequest& request);

// The real box of a request, not yet shown: what ShowMessageBox shows without a handler.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request, QWidget* parent);

// The text as a real box shows it: a character that shows as nothing or reorders the text
// around it (IsInvisibleCharacter) as its code point ("\u202e"), as velunor-calc shows it;
// and so that the box never grows past the screen, a field text
// the message quotes ("...") longer than kMostFieldCharacters is cut there with an ellipsis,
// as is a text longer than kMostTextCharacters, and a run of more than kMostRunCharacters
// without a blank gets places to break between lines. The command line and a handler get the
// whole text.
inline constexpr qsizetype kMostFieldCharacters = 300;
inline constexpr qsizetype kMostTextCharacters = 1000;
inline constexpr qsizetype kMostRunCharacters = 40;
QString MessageBoxText(const QString& text);

// Replaces the handler and returns the previous one; an empty handler restores the real boxes.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Installs a handler for its own lifetime.
class ScopedMessageBoxHandler {
 public:
  explicit ScopedMessageBoxHandler(MessageBoxHandler handler);
  ~ScopedMessageBoxHandler();
  ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
  ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;

 private:
  MessageBoxHandler previous_;
};

// The plain message box the reports are handed; `text` is UTF-8.
void ShowPlainMessage(const std::string& text);

// "An " + the error's type name + " occurred": the calculations' errors give their short type
// name, any other exception its C++ class name without namespace.
QString WarningText(const std::exception& error);

// The warning box with WarningText(error).
void ShowWarningBox(const std::exception& error);

// The error box of the default error handler.
void ShowErrorBox(const QString& caption, const QString& text);

}  // namespace velunor::ui
