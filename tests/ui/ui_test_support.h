// What the window tests share: a stand-in main window, recorded message boxes, named
// controls, deferred deletes, and the lines the reports write for given field texts.
#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <string>
#include <vector>

#include "calcwindow/astr_form.h"
#include "calcwindow/astr_mode.h"
#include "platform/message_boxes.h"

namespace velunor::ui::testing {

// Stands in for the main window: an MDI area in a plain window, shown and active.
class CalcWindowHost {
 public:
  CalcWindowHost() : area_(new QMdiArea) {
    window_.setCentralWidget(area_);
    window_.resize(900, 700);
    window_.show();
    window_.activateWindow();
    (void)QTest::qWaitForWindowActive(&window_);
  }

  QMainWindow& window() { return window_; }
  QMdiArea* area() { return area_; }

 private:
  QMainWindow window_;
  QMdiArea* area_;
};

// Records every message box instead of showing it, for as long as it lives.
class RecordedMessageBoxes {
 public:
  RecordedMessageBoxes()
      : guard_([this](const MessageBoxRequest& request) { boxes_.push_back(request); }) {}

  const std::vector<MessageBoxRequest>& boxes() const { return boxes_; }

 private:
  std::vector<MessageBoxRequest> boxes_;
  ScopedMessageBoxHandler guard_;
};

// The child of `parent` of type T named `name`; the test program stops when there is none.
template <typename T>
T* Named(const QObject* parent, const QString& name) {
  T* child = parent->findChild<T*>(name);
  if (child == nullptr) {
    qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
  }
  return child;
}

// Runs the deletes that closing a window has scheduled.
inline void RunDeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

QStringList ToQt(const std::vector<std::string>& lines);

// A test's data rows "mode" and "minSec": each kind of calculation window on each of its input
// kinds.
void AddEveryWindowKindRows();

// Opens the calculation window of the current data row in `area`, on the row's input kind.
TAstrForm1* OpenWindowOfRow(QMdiArea* area);

// The lines the report of `mode` writes for these field texts, run on its own: `plain` and
// `masked` are the texts of Edit1.. and MaskEdit1.. in their order, except that a weekday
// takes year, month and day as `plain`. A message of the report stops the test program.
QStringList ReportLines(AstrMode mode, InputKind kind, const std::vector<std::string>& plain,
                        const std::vector<std::string>& masked);

}  // namespace velunor::ui::testing
