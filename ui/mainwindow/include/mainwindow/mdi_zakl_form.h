// TMdiZaklForm, the program's main window (the MDI frame of the calculation windows).
#pragma once

#include <QList>
#include <QMainWindow>
#include <QMetaObject>

class QAction;
class QMdiArea;
class QMenu;
class QStatusBar;

namespace velunor::ui {

// The program's main window: the MDI frame the calculation windows open in. Its menu and
// toolbar open calculation windows of the three modes (the menu also the windows of the Sun on a
// given day and of a planned passage), arrange them, show the About box and end the program; its
// status bar shows the application's current hint.
//
// Menus, menu items, toolbar controls and the status bar carry their names as object names
// (File1, FileNewItem, ..., Window1, WindowCascadeItem, ..., ToolBar1, SpeedButton1, Splitter1,
// ..., StatusBar). The window frees itself when it closes, and with it every calculation window
// still open.
class TMdiZaklForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMdiZaklForm(QWidget* parent = nullptr);
  ~TMdiZaklForm() override;

  QMdiArea* mdiArea() const { return mdiArea_; }

  // Puts the application's current hint into the status bar.
  void ShowAppHint();
  // The handler of the change of the active calculation window; there is nothing to update.
  void UpdateMenuItems();

  void Uridatum1Click();
  void Loxodroma1Click();
  void Soumrakovjevy1Click();
  // Opens a window of the Sun on a given day.
  void SlunceVDen1Click();
  // Opens a window of a planned passage.
  void PlavebniTrasa1Click();
  void WindowCascadeItemClick();
  void WindowTileItemClick();
  void WindowArrangeItemClick();
  void WindowMinimizeItemClick();
  void FileExitItemClick();
  void HelpAboutItemClick();

  // The handlers of the disabled File and Edit items, which do nothing.
  void FileNewItemClick();
  void FileOpenItemClick();
  void FileCloseItemClick();
  void FileSaveItemClick();
  void FileSaveAsItemClick();
  void CutItemClick();
  void CopyItemClick();
  void PasteItemClick();

 private:
  void FormCreate();
  void FormDestroy();

  void buildMenu();
  void buildToolBar();
  // Rebuilt each time the Window menu opens: one item per calculation window, by caption.
  void listWindowsInWindowMenu();

  QMdiArea* mdiArea_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QList<QAction*> windowListItems_;
  QStatusBar* statusBar_ = nullptr;

  QMetaObject::Connection hintConnection_;
  QMetaObject::Connection activeWindowConnection_;
};

}  // namespace velunor::ui
