#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace velunor::ui {

class Application;

// Follows what the pointer rests on and what an open menu has highlighted, and reports the
// hint of it: the one "current hint" of the whole program, shown in the main window's status
// bar. Installed as an event filter on the application, it sees every widget:
// - entering a widget gives that widget's hint, empty for a widget without one (Qt itself would
//   keep the old text there);
// - leaving a widget gives the hint of the widget around it, the one the pointer is back over;
// - a menu highlighting an item, or a menu bar a menu title, gives that item's hint; when a
//   submenu closes, the item still highlighted in the menu below it speaks again.
// Enter and leave are ignored while a popup is open: the window system then reports the
// pointer as having left the main window, which must not wipe the menu's hint.
// Qt's own status-tip events stop here, so that nothing else writes into the status bar.
class HintTracker : public QObject {
  Q_OBJECT

 public:
  explicit HintTracker(QObject* parent = nullptr);

 signals:
  // Emitted each time the tracker learns the hint; the text may be the same as before.
  void hintFound(const QString& hint);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A widget's hint: its status tip. The inner parts that Qt builds into a composite control
// (named "qt_..."; the line edit of a spin box, the viewport of a scroll area) have the hint of
// the control they belong to. A null widget has none.
QString HintOf(const QWidget* widget);

// Sets up `application` so that its hint follows the pointer and the menus: a HintTracker
// feeding Application::setHint, and MenuHintStyle, so that a disabled menu item can be
// highlighted and its hint shown.
void InstallHintTracking(Application& application);

}  // namespace velunor::ui
