#pragma once

// Helpers shared by the Qt tests of the platform layer and the calculation window.

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <vector>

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

// Runs the deletes that closing a window has scheduled.
inline void RunDeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace velunor::ui::testing
