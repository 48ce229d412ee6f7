#pragma once

#include <QApplication>
#include <QString>
#include <exception>

namespace velunor::ui {

// The program's application object: its title, the current hint that the status bar shows,
// and the default error handler that every exception reaching the event loop ends in. It
// installs Qt's Czech texts (qt_czech_texts.h) where they are installed; build it before the
// first widget.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  // The running Application, or nullptr when the QApplication is some other kind.
  static Application* instance();

  // Defaults to the program file's name without folder and extension, lower case after its
  // first character.
  QString title() const;
  void setTitle(const QString& title);

  QString hint() const;
  // Emits hintChanged only when the text really changes.
  void setHint(const QString& hint);

  // The default error handler: an error box with one OK button, the title as caption and the
  // error's message (see ErrorBoxText).
  void showException(const std::exception& error);

  // The last resort for an exception no handler caught on its way to the event loop: it ends
  // in showException (see error_edge.h).
  bool notify(QObject* receiver, QEvent* event) override;

 signals:
  void hintChanged(const QString& hint);

 private:
  QString title_;
  QString hint_;
};

// Qt ends the program with abort() (status 134) when its platform cannot start, a display
// that cannot be reached among the reasons, and suggests reinstalling the program. From this
// call until EndPlatformStart, such a failure instead writes one line of the program's own
// (which display variables were set) after Qt's reason, and ends the program with status 1.
// Call it before the Application is made, and EndPlatformStart once it is.
void BeginPlatformStart();
void EndPlatformStart();

// The title an Application gets by default for the program file at `path`.
QString DefaultTitle(const QString& path);

// The text the default error box shows: the message, with a full stop added when it ends in a
// letter or a digit.
QString ErrorBoxText(const QString& message);

// The default error handler's box for a failure that reached the window as a value, not as an
// exception: the same box as for an error whose message is `message`.
void ShowDefaultErrorMessage(const QString& message);

// Hands `error` to Application::showException; without an Application (a plain QApplication,
// as in some tests) it shows the same error box with the default title.
void ShowDefaultError(const std::exception& error);

}  // namespace velunor::ui
