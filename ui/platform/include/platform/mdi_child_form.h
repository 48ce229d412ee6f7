// A form shown as the content of an MDI subwindow that keeps a dialog's keys.
#pragma once

#include <QWidget>

class QMdiSubWindow;
class QPushButton;

namespace velunor::ui {

// The content widget of an MDI subwindow, with the keys of a dialog that Qt gives only to a
// QDialog:
// - Return and keypad Enter click the default button; a focused push button takes them for
//   itself;
// - Escape clicks the cancel button, except in a multi-line text box, which keeps it;
// - Tab and Backtab cycle through the form's own controls (Qt would go on to the subwindow's
//   frame, which keeps the focus and lets Tab go no further); a group of radio buttons is one
//   stop, at its checked button (Qt stops at the group's first one).
// A key the focused control uses is the control's: a line edit passes Return and Escape on,
// a multi-line text box keeps Return. The form claims Return and Escape before any shortcut
// of the main window can take them.
class MdiChildForm : public QWidget {
  Q_OBJECT

 public:
  explicit MdiChildForm(QWidget* parent = nullptr);

  // The subwindow holding the form; nullptr while it stands alone.
  QMdiSubWindow* subWindow() const;
  // Closes the subwindow holding the form (the form's own close() would only hide it inside
  // an empty frame), or the form itself when it stands alone.
  void closeWindow();

 protected:
  // Either may be null: the key then does nothing.
  void setDefaultButton(QPushButton* button) { defaultButton_ = button; }
  void setCancelButton(QPushButton* button) { cancelButton_ = button; }
  // Makes the window go for good once closed: its subwindow, or the form standing alone.
  void destroyOnClose();

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QPushButton* defaultButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace velunor::ui
