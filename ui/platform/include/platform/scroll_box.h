// A box that scrolls a form's controls when its window is smaller than they are.
#pragma once

#include <QScrollArea>

class QKeyEvent;
class QWidget;

namespace velunor::ui {

// Holds a content widget of a fixed size, as a form's fixed controls are: where the box is at
// least that large it looks and behaves as if it were not there (no frame, no scroll bar, no
// stop of its own in the Tab order); where it is smaller it shows scroll bars, and whenever
// the focus moves to a control inside it by other means than a click (Tab, a mnemonic, the
// program), it scrolls so that the control shows whole, or its top left part when it is larger
// than the box. A click leaves the view where it is: the control clicked is in sight, and
// stays under the pointer until the button is released.
//
// QScrollArea scrolls to the focus only on Tab and Backtab reaching it through its own
// focusNextPrevChild, which a form that handles the Tab cycle itself never calls, and then only
// to a line edit's cursor; the box follows the application's focus changes instead.
class ScrollBox : public QScrollArea {
  Q_OBJECT

 public:
  explicit ScrollBox(QWidget* parent = nullptr);

  // The room the box asks of its window's layout; it is content to be as small as the window
  // makes it.
  QSize minimumSizeHint() const override;

  // Scrolls so that `control`, a widget inside the content, shows whole (its top left part
  // when it is larger than the box), plus a margin of a few pixels where there is room. Does
  // nothing for a widget outside the content.
  void scrollToShow(const QWidget& control);

 protected:
  // Keys the focused control leaves go on to the form around the box, as if it were not there;
  // the box scrolls by following the focus, not by keys of its own.
  void keyPressEvent(QKeyEvent* event) override;
  // The form's own Tab cycle moves the focus; the box then follows it like any focus change
  // (QScrollArea would scroll once more, to a line edit's cursor only).
  bool focusNextPrevChild(bool next) override;

 private:
  void focusMoved(QWidget* now);
};

}  // namespace velunor::ui
