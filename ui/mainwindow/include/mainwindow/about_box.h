// TfAboutBox, the About box, and ShowAboutBox, which shows one.
#pragma once

#include <QDialog>

namespace velunor::ui {

// The About box: the program's name, version and purpose on a panel, and an OK button. A
// fixed-size dialog centred on the screen. It closes by its OK button (also Enter, OK being the
// default button), by the close button of its title bar, or by a click on its own surface
// beside the panel and the button (FormClick); a click on the panel or anything on it does
// not close it.
//
// Its controls carry their names as object names: Panel1, Image1, ProductName, Version,
// ProgramIcon, Comments, BitBtn1.
class TfAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TfAboutBox(QWidget* parent = nullptr);

  void FormClick();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool isOwnSurface(const QPoint& point) const;

  bool pressedOnOwnSurface_ = false;
};

// Shows a new About box modally and returns when it has been closed; the box is destroyed
// then, whatever way it ended.
void ShowAboutBox();

}  // namespace velunor::ui
