#include "platform/hint_tracker.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "platform/application.h"
#include "platform/menu_hint_style.h"

namespace velunor::ui {

namespace {

bool IsQtInnerPart(const QWidget* widget) {
  return widget->objectName().startsWith(QLatin1String("qt_"));
}

bool IsMenu(const QObject* object) {
  return qobject_cast<const QMenu*>(object) != nullptr ||
         qobject_cast<const QMenuBar*>(object) != nullptr;
}

// A menu reports an empty tip when the highlight leaves an item, and also when a submenu
// closes although the item that opened it is still highlighted in the menu below; what the
// open menu has highlighted is the truth.
QString MenuHint(const QString& reported) {
  if (!reported.isEmpty()) return reported;
  const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr || menu->activeAction() == nullptr) return reported;
  return menu->activeAction()->statusTip();
}

// The popup list is updated only after a popup has been shown, and its showing already makes
// the window system report that the pointer has left the window below.
bool PopupOpen() {
  if (QApplication::activePopupWidget() != nullptr) return true;
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
    return window->windowType() == Qt::Popup && window->isVisible();
  });
}

}  // namespace

QString HintOf(const QWidget* widget) {
  while (widget != nullptr) {
    const QString tip = widget->statusTip();
    if (!tip.isEmpty() || !IsQtInnerPart(widget) || widget->isWindow()) return tip;
    widget = widget->parentWidget();
  }
  return QString();
}

HintTracker::HintTracker(QObject* parent) : QObject(parent) {}

bool HintTracker::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip:
      // Only the menus' tips are news; a widget's own tip on enter and leave is handled below.
      if (IsMenu(watched)) emit hintFound(MenuHint(static_cast<QStatusTipEvent*>(event)->tip()));
      return true;
    case QEvent::Enter:
    case QEvent::Leave: {
      if (!watched->isWidgetType() || PopupOpen()) break;
      const auto* widget = static_cast<const QWidget*>(watched);
      if (event->type() == QEvent::Enter) {
        emit hintFound(HintOf(widget));
      } else {
        emit hintFound(widget->isWindow() ? QString() : HintOf(widget->parentWidget()));
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void InstallHintTracking(Application& application) {
  auto* tracker = new HintTracker(&application);
  QObject::connect(tracker, &HintTracker::hintFound, &application, &Application::setHint);
  application.installEventFilter(tracker);
  // A fresh copy of the current style to build on: the proxy owns its base, and setStyle
  // deletes the style it replaces.
  application.setStyle(new MenuHintStyle(QApplication::style()->name()));
}

}  // namespace velunor::ui
