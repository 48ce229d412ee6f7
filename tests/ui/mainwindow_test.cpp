// The main window and the About box, driven through their menus, buttons and mouse.

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include "calcwindow/astr_form.h"
#include "calcwindow/result_picture.h"
#include "calcwindow/sun_form.h"
#include "charts/paint_picture.h"
#include "mainwindow/about_box.h"
#include "mainwindow/mdi_zakl_form.h"
#include "picturewindow/picture_form.h"
#include "picturewindow/picture_view.h"
#include "platform/application.h"
#include "platform/hint_tracker.h"
#include "ui_test_support.h"

using velunor::ui::TAstrForm1;
using velunor::ui::TfAboutBox;
using velunor::ui::TMdiZaklForm;
using velunor::ui::testing::Named;
using velunor::ui::testing::RecordedMessageBoxes;
using velunor::ui::testing::RunDeferredDeletes;

namespace {

// Captions are compared whole, so the blanks at both ends and the exact spelling count.
const QString kLoxodromeCaption = QStringLiteral(" Vypočet loxodromy a ortodromy ");
const QString kTwilightCaption = QStringLiteral(" Soumrakové jevy ");
const QString kWeekdayCaption = QStringLiteral(" Určeni dne v tydnu ");

QString StatusText(const TMdiZaklForm& form) {
  return Named<QStatusBar>(&form, QStringLiteral("StatusBar"))->currentMessage();
}

// What the Window menu lists after its own four items: the texts of the window items and
// which of them is checked.
struct WindowList {
  QStringList texts;
  // An index into texts and items, which run in parallel, and not into the menu's actions. It
  // stays -1 when no window item is checked.
  int checked = -1;
  QList<QAction*> items;
};

// Clicks the menu's title in the menu bar as a user would and waits for the menu to appear.
// Failure ends the run with qFatal, because QVERIFY leaves a function with a plain return and so
// cannot be used in one that returns a value.
QMenu* OpenMenu(TMdiZaklForm& form, const QString& name) {
  QMenuBar* bar = form.menuBar();
  QMenu* menu = Named<QMenu>(&form, name);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) qFatal("menu did not open");
  return menu;
}

// Closes popups one after another, since a submenu and its parent can be open together, and then
// lets the pending events run.
void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QCoreApplication::processEvents();
}

// Opens the Window menu and reads it; the menu stays open.
WindowList OpenWindowList(TMdiZaklForm& form) {
  QMenu* menu = OpenMenu(form, QStringLiteral("Window1"));
  WindowList list;
  const QList<QAction*> actions = menu->actions();
  // The loop below starts at index 4, which is right only while the menu's own four items come
  // first. The name of the fourth one guards that.
  if (actions.size() < 4 || actions[3]->objectName() != QLatin1String("WindowMinimizeItem")) {
    qFatal("the Window menu lost its own items");
  }
  // Separators are skipped without using up an index. With a separator at 4 and windows at 5, 6
  // and 7, a check mark on action 7 gives checked = 2.
  for (qsizetype i = 4; i < actions.size(); ++i) {
    if (actions[i]->isSeparator()) continue;
    if (actions[i]->isChecked()) list.checked = static_cast<int>(list.items.size());
    list.texts << actions[i]->text();
    list.items << actions[i];
  }
  return list;
}

// The list comes in Qt's default order, the order of creation. Tests rely on this when they take
// the first window as the one opened first or match windows by index before and after a command.
QList<QMdiSubWindow*> Windows(const TMdiZaklForm& form) { return form.mdiArea()->subWindowList(); }

// Asks for the current subwindow, which Qt keeps even while the application is not active, and
// gives an empty string when there is none.
QString ActiveCaption(const TMdiZaklForm& form) {
  const QMdiSubWindow* window = form.mdiArea()->currentSubWindow();
  return window != nullptr ? window->windowTitle() : QString();
}

// Every control of a calculation window with its geometry in the window, and the pairs of
// visible sibling controls that overlap.
QMap<QString, QRect> ControlPlaces(const TAstrForm1* form) {
  QMap<QString, QRect> places;
  for (const QWidget* control : form->findChildren<QWidget*>()) {
    // Unnamed widgets and those with names starting with "qt_" are inner parts that Qt makes for
    // its own controls. The rest are keyed by name, so names must be unique within a form for each
    // to be recorded.
    if (control->objectName().isEmpty() || control->objectName().startsWith(u"qt_")) continue;
    // Mapping to the form puts controls nested at different depths into one coordinate system, so
    // a panel that shifts also shows up in the places of its children.
    places.insert(control->objectName(),
                  QRect(control->mapTo(form, QPoint(0, 0)), control->size()));
  }
  return places;
}

// Takes the form and each widget in it as a parent and compares that parent's direct children
// pairwise. Only siblings share the coordinates that geometry() uses, so controls of different
// parents are not compared.
QStringList OverlappingControls(const TAstrForm1* form) {
  QStringList overlaps;
  QList<const QWidget*> parents{form};
  for (const QWidget* child : form->findChildren<QWidget*>()) parents << child;
  for (const QWidget* parent : parents) {
    QList<const QWidget*> shown;
    for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Hidden controls are left out, as they may share a place with visible ones. It follows that
      // a form that is not visible yields an empty list, whatever its layout.
      if (child->isVisible() && !child->objectName().isEmpty()) shown << child;
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
      for (qsizetype j = i + 1; j < shown.size(); ++j) {
        // Touching edges are no overlap: a control 10 wide at x = 0 covers 0 to 9, and its
        // neighbour may start at 10.
        if (shown[i]->geometry().intersects(shown[j]->geometry())) {
          overlaps << shown[i]->objectName() + u'/' + shown[j]->objectName();
        }
      }
    }
  }
  return overlaps;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // A main window as program start makes it, shown and active. It frees itself when closed.
  QPointer<TMdiZaklForm> form_;
  // Lives from init to cleanup, so it also covers the construction and closing of the window.
  std::unique_ptr<RecordedMessageBoxes> boxes_;

  // Dereferences the guarded pointer, so it may be used only while the window exists.
  TMdiZaklForm& form() { return *form_; }

  void pressButton(const QString& name) {
    QTest::mouseClick(Named<QToolButton>(form_, name), Qt::LeftButton);
  }
  // Triggers the action directly, without opening its menu, so no menu highlight or hint comes
  // into play.
  void chooseItem(const QString& name) { Named<QAction>(form_, name)->trigger(); }
  void pointAt(QWidget* widget) { QTest::mouseMove(widget, widget->rect().center()); }

  // Expects to start with no window open, because the total is compared with count. All windows it
  // opens are of the same kind.
  void openWindows(int count) {
    for (int i = 0; i < count; ++i) pressButton(QStringLiteral("SpeedButton1"));
    QCOMPARE(Windows(form()).size(), count);
  }

 private slots:
  void init() {
    boxes_ = std::make_unique<RecordedMessageBoxes>();
    // The hint belongs to the application and outlives a main window, so it is cleared before the
    // next one is made.
    velunor::ui::Application::instance()->setHint(QString());
    form_ = new TMdiZaklForm;
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_));
  }

  // A test may leave a menu open, as OpenWindowList does, so menus are closed before the window.
  // The window may already be gone if the test closed it.
  void cleanup() {
    CloseMenus();
    if (form_) form_->close();
    // Closing only schedules the deletion. Running the deferred deletes here lets the next line
    // prove that the window freed itself, and keeps it out of the next test.
    RunDeferredDeletes();
    QVERIFY(form_.isNull());
    // No test here expects a message box, so a single recorded one fails the test that caused it.
    QVERIFY(boxes_->boxes().empty());
    boxes_.reset();
  }

  void startsAloneWithEmptyStatusBarAndNoWindowsListed() {
    // A stale hint from earlier must not show up in a new main window.
    velunor::ui::Application::instance()->setHint(QStringLiteral("stale"));
    // The window from init was built with an empty hint. It is replaced so that the constructor
    // meets the stale one.
    delete form_;
    form_ = new TMdiZaklForm;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));

    // Hidden top-level widgets are filtered out, as Qt counts closed menus among them.
    QWidgetList shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible()) shown << widget;
    }
    QCOMPARE(shown, QWidgetList{form_.data()});
    QCOMPARE(form().windowTitle(), QStringLiteral("Matematika a astronomie"));
    // Read before the Window menu is opened below, since highlighting a menu title can change the
    // status text.
    QCOMPARE(StatusText(form()), QString());
    QVERIFY(Windows(form()).isEmpty());
    QCOMPARE(OpenWindowList(form()).texts, QStringList());
  }

  void theFrameIsTheOuterSize() {
    // Without a frame the outer size would equal the inner one and the next check would say
    // nothing about the border and title bar.
    QVERIFY(!form().windowHandle()->frameMargins().isNull());
    QTRY_COMPARE(form().frameGeometry().size(), QSize(697, 490));
  }

  // The rows come in pairs, a toolbar button and the menu item for the same kind of window.
  // isButton decides whether the control is clicked or triggered.
  void eachPressOpensOneMoreWindowListedByCaption_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("isButton");
    QTest::addColumn<QString>("caption");
    QTest::newRow("SpeedButton1") << "SpeedButton1" << true << kLoxodromeCaption;
    QTest::newRow("Loxodroma1") << "Loxodroma1" << false << kLoxodromeCaption;
    QTest::newRow("SpeedButton3") << "SpeedButton3" << true << kTwilightCaption;
    QTest::newRow("Soumrakovjevy1") << "Soumrakovjevy1" << false << kTwilightCaption;
    QTest::newRow("SpeedButton2") << "SpeedButton2" << true << kWeekdayCaption;
    QTest::newRow("Uridatum1") << "Uridatum1" << false << kWeekdayCaption;
  }
  void eachPressOpensOneMoreWindowListedByCaption() {
    QFETCH(QString, control);
    QFETCH(bool, isButton);
    QFETCH(QString, caption);

    // A window of another mode first, so that the list shows more than one caption.
    chooseItem(caption == kTwilightCaption ? QStringLiteral("Loxodroma1")
                                           : QStringLiteral("Soumrakovjevy1"));
    // Kept for the list comparison below, where this window comes first.
    const QString other = Windows(form()).constFirst()->windowTitle();
    for (int press = 1; press <= 2; ++press) {
      isButton ? pressButton(control) : chooseItem(control);
      // The window of the other mode is counted too: 2 after the first press, 3 after the second.
      QCOMPARE(Windows(form()).size(), press + 1);
      QCOMPARE(Windows(form()).constLast()->windowTitle(), caption);
    }

    const WindowList list = OpenWindowList(form());
    // The number in front is the window's place in order of opening, with an ampersand that makes
    // the digit its mnemonic. Two windows with the same caption are still listed separately.
    QCOMPARE(list.texts,
             (QStringList{QStringLiteral("&1 ") + other, QStringLiteral("&2 ") + caption,
                          QStringLiteral("&3 ") + caption}));
    QCOMPARE(list.checked, 2);  // the window opened last is the active one
  }

  void choosingAListedWindowActivatesAndRestoresIt() {
    chooseItem(QStringLiteral("Soumrakovjevy1"));
    chooseItem(QStringLiteral("Loxodroma1"));
    chooseItem(QStringLiteral("Uridatum1"));
    // First in creation order, so it is also items[0] in the list read below. Minimising it makes
    // the choice prove restoring as well as activating.
    QMdiSubWindow* twilight = Windows(form()).constFirst();
    twilight->showMinimized();

    WindowList list = OpenWindowList(form());
    QMenu* menu = Named<QMenu>(&form(), QStringLiteral("Window1"));
    // The menu is still open from OpenWindowList, so the item can be clicked where it is shown.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(list.items[0]).center());
    QTRY_COMPARE(ActiveCaption(form()), kTwilightCaption);
    QVERIFY(!twilight->isMinimized());

    // The menu is read afresh, as the earlier list describes the state before the choice. Index 0
    // is the twilight window.
    list = OpenWindowList(form());
    QCOMPARE(list.checked, 0);
  }

  void pointingShowsTheControlsHintOrEmptiesTheStatusBar_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("SpeedButton1") << "SpeedButton1"
                                  << "Loxodroma, ortodroma";
    QTest::newRow("SpeedButton2") << "SpeedButton2"
                                  << "Určení dne";
    QTest::newRow("SpeedButton3") << "SpeedButton3"
                                  << "Soumrakové jevy";
    QTest::newRow("SpeedButton5") << "SpeedButton5"
                                  << "Opust program";
    QTest::newRow("disabled SpeedButton4") << "SpeedButton4"
                                           << "";
    QTest::newRow("gap Splitter1") << "Splitter1"
                                   << "";
    QTest::newRow("MDI area") << "MdiArea"
                              << "";
    QTest::newRow("field of a calculation window") << "Edit1"
                                                   << "";
  }
  void pointingShowsTheControlsHintOrEmptiesTheStatusBar() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    if (QGuiApplication::platformName() == u"xcb") {
      QSKIP("QTest's pointer moves reach an X server's windows too late for enter and leave");
    }
    chooseItem(QStringLiteral("Loxodroma1"));
    QWidget* target = Named<QWidget>(&form(), control);

    // Coming from a control with another hint, so that a stale text would show.
    auto* exitButton = Named<QToolButton>(&form(), QStringLiteral("SpeedButton5"));
    auto* dayButton = Named<QToolButton>(&form(), QStringLiteral("SpeedButton2"));
    QWidget* before = target == exitButton ? dayButton : exitButton;
    pointAt(before);
    QCOMPARE(StatusText(form()), before->statusTip());

    pointAt(target);
    QCOMPARE(StatusText(form()), hint);
    QCOMPARE(target->toolTip(), hint);
  }

  // Walks the menus with a mix of mouse and keys. The File title, a disabled item and the item
  // after it must each show their own hint, and an item without one must clear the text.
  void menuHighlightsShowTheirHintsDisabledItemsIncluded() {
    QMenu* file = OpenMenu(form(), QStringLiteral("File1"));
    QCOMPARE(StatusText(form()), QStringLiteral("File related commands"));

    QAction* newItem = Named<QAction>(&form(), QStringLiteral("FileNewItem"));
    QVERIFY(!newItem->isEnabled());
    QTest::mouseMove(file, file->actionGeometry(newItem).center());
    QTRY_COMPARE(StatusText(form()), QStringLiteral("Create a new file"));
    // The highlight moves on from the disabled item that the mouse left it on, to the one below.
    QTest::keyClick(file, Qt::Key_Down);
    QCOMPARE(StatusText(form()), QStringLiteral("Open an existing file"));
    // Highlighted is not chosen: the menu stays open on Enter.
    QTest::keyClick(file, Qt::Key_Return);
    QVERIFY(file->isVisible());

    // Items without a hint empty the status bar.
    QTest::keyClick(file, Qt::Key_Right);
    QMenu* mathematics = Named<QMenu>(&form(), QStringLiteral("Matematics1"));
    QTRY_VERIFY(mathematics->isVisible());
    QTest::keyClick(mathematics, Qt::Key_Right);
    QMenu* astronomy = Named<QMenu>(&form(), QStringLiteral("Astronomy1"));
    QTRY_VERIFY(astronomy->isVisible());
    QTest::mouseMove(astronomy,
                     astronomy->actionGeometry(astronomy->actions().constFirst()).center());
    // Waits for the highlight first. Otherwise an empty text could be read before the item was
    // reached, and would prove nothing.
    QTRY_COMPARE(astronomy->activeAction(), astronomy->actions().constFirst());
    QCOMPARE(StatusText(form()), QString());

    CloseMenus();
    // Neither Enter nor the walk through the menus may have opened a calculation window.
    QVERIFY(Windows(form()).isEmpty());
  }

  void minimizeAllMinimisesEveryWindowAndNothingWithoutWindows() {
    // With no window open the command must simply do nothing.
    chooseItem(QStringLiteral("WindowMinimizeItem"));
    QVERIFY(Windows(form()).isEmpty());

    openWindows(3);
    // One window starts maximised, so that leaving that state is covered too.
    Windows(form())[1]->showMaximized();
    chooseItem(QStringLiteral("WindowMinimizeItem"));
    QRect icons;
    for (QMdiSubWindow* window : Windows(form())) {
      QVERIFY(window->isMinimized());
      // icons is the bounding box of the windows seen so far. It starts as a null rectangle, which
      // intersects nothing, so the first window passes.
      QVERIFY2(!icons.intersects(window->geometry()), "icons overlap");
      icons |= window->geometry();
    }
    QCOMPARE(icons.bottom(), form().mdiArea()->viewport()->rect().bottom());
  }

  void arrangeIconsLinesThemUpAlongTheBottom() {
    openWindows(3);
    const QList<QMdiSubWindow*> windows = Windows(form());
    for (QMdiSubWindow* window : windows) window->showMinimized();
    // Scattered by hand, in the reverse of the order they were opened.
    for (int i = 0; i < windows.size(); ++i) windows[i]->move(300 - 60 * i, 40 * i);

    // The icons now stand at x = 300, 240 and 180. Sorting them by position would reverse them, so
    // the checks below hold only if the order of opening decides.
    chooseItem(QStringLiteral("WindowArrangeItem"));
    const int bottom = form().mdiArea()->viewport()->height();
    int left = 0;
    for (QMdiSubWindow* window : windows) {
      // QRect::bottom() is the last row inside the rectangle: in an area 400 high, an icon at the
      // very bottom ends at 399, hence the + 1.
      QCOMPARE(window->geometry().bottom() + 1, bottom);
      // left adds up the widths so far, so each icon must start exactly where the one before it
      // ends.
      QCOMPARE(window->x(), left);
      left += window->width();
    }
  }

  void arrangeIconsStartsANewRowAboveWhenARowIsFull() {
    openWindows(3);
    const QList<QMdiSubWindow*> windows = Windows(form());
    for (QMdiSubWindow* window : windows) window->showMinimized();
    // Room for two icons in a row.
    form().resize(2 * windows[0]->width() + 40, form().height());
    // The resize may take effect late. The command is given only once three icons no longer fit
    // side by side.
    QTRY_COMPARE(form().mdiArea()->viewport()->width() < 3 * windows[0]->width(), true);

    chooseItem(QStringLiteral("WindowArrangeItem"));
    const int bottom = form().mdiArea()->viewport()->height();
    QCOMPARE(windows[0]->pos(), QPoint(0, bottom - windows[0]->height()));
    QCOMPARE(windows[1]->pos(), QPoint(windows[0]->width(), bottom - windows[1]->height()));
    // The third icon is back at the left edge, one icon height above the first row.
    QCOMPARE(windows[2]->pos(), QPoint(0, bottom - 2 * windows[2]->height()));
  }

  void tileStacksTheWindowsAcrossTheFullWidthAboveTheIcons() {
    openWindows(4);
    QList<QMdiSubWindow*> windows = Windows(form());
    windows[0]->showMinimized();
    windows[2]->showMaximized();
    // The states are now: window 0 an icon, 1 normal, 2 maximised and 3 active. Tiling must leave
    // the icon alone and bring the maximised window back to normal.
    form().mdiArea()->setActiveSubWindow(windows[3]);

    chooseItem(QStringLiteral("WindowTileItem"));
    const QRect area = form().mdiArea()->viewport()->rect();
    QVERIFY(windows[0]->isMinimized());
    const QList<QMdiSubWindow*> tiled{windows[3], windows[2], windows[1]};  // active one on top
    int top = 0;
    for (QMdiSubWindow* window : tiled) {
      QVERIFY(!window->isMaximized());
      QCOMPARE(window->x(), 0);
      QCOMPARE(window->width(), area.width());
      // top is the sum of the heights so far, so a gap or an overlap between neighbours fails
      // here. After the loop it is the lower edge of the whole stack.
      QCOMPARE(window->y(), top);
      top += window->height();
    }
    QCOMPARE(top, windows[0]->y());  // down to the row of icons
  }

  void tileTakesTheRoomOfScrollBarsItMakesNeedless() {
    openWindows(2);
    QMdiArea* area = form().mdiArea();
    // All but 100 pixels of the window's width and height may hang out at the right and bottom,
    // which calls up the scroll bars.
    Windows(form())[1]->move(area->viewport()->width() - 100, area->viewport()->height() - 100);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    // Scrolled to the far end, so that tiling has to cope with a shifted view as well.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());

    chooseItem(QStringLiteral("WindowTileItem"));
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible() &&
                !area->verticalScrollBar()->isVisible());
    // Measured only after the bars are gone, since the viewport grows by the room they took.
    const QRect viewport = area->viewport()->rect();
    QRegion covered;
    for (const QMdiSubWindow* window : Windows(form())) covered += window->geometry();
    // Equal regions mean that no part of the viewport is left bare and no window reaches beyond
    // it.
    QCOMPARE(covered, QRegion(viewport));
  }

  void tileFillsColumnsOnlyWhenTitleBarsNoLongerFit() {
    // One column would leave each of 14 windows less than 19 pixels, as 260 / 14 is about 18.6
    // even before the menu bar, toolbar and status bar take their share.
    form().resize(600, 260);
    openWindows(14);
    chooseItem(QStringLiteral("WindowTileItem"));

    const QRect area = form().mdiArea()->viewport()->rect();
    QRegion covered;
    QSet<int> columns;
    for (const QMdiSubWindow* window : Windows(form())) {
      // Checked before the window joins the region. The union compared at the end would not reveal
      // an overlap by itself.
      QVERIFY2(!covered.intersects(window->geometry()), "tiled windows overlap");
      covered += window->geometry();
      // A set keeps each left edge once, so its size is the number of different column positions.
      columns << window->x();
    }
    QVERIFY(columns.size() > 1);
    QCOMPARE(covered, QRegion(area));
  }

  // Whether two windows stand so near that one's title bar hides the other's.
  static bool Coincide(const QMdiSubWindow* a, const QMdiSubWindow* b, int step) {
    const QPoint offset = a->pos() - b->pos();
    return std::abs(offset.x()) < step && std::abs(offset.y()) < step;
  }

  void newWindowsOpenAtCascadePositionsInsideTheArea() {
    const QRect area = form().mdiArea()->viewport()->rect();
    openWindows(6);
    const QList<QMdiSubWindow*> windows = Windows(form());
    QCOMPARE(windows[0]->pos(), QPoint(0, 0));
    const QPoint step = windows[1]->pos() - windows[0]->pos();
    QVERIFY(step.x() > 0 && step.x() == step.y());
    QCOMPARE(windows[2]->pos() - windows[1]->pos(), step);
    for (qsizetype i = 0; i < windows.size(); ++i) {
      QVERIFY(area.contains(windows[i]->geometry()));
      QCOMPARE(windows[i]->size(), QSize(362, 340));
      // Six windows in six places: down the cascade, then again from the top further right.
      QCOMPARE(windows[i]->x(), step.x() * static_cast<int>(i));
      QCOMPARE(windows[i]->y() % step.y(), 0);
      for (qsizetype j = 0; j < i; ++j) QVERIFY(!Coincide(windows[i], windows[j], step.x()));
    }
    // A closed window's place is the first free one again.
    const QPoint third = windows[2]->pos();
    windows[2]->close();
    pressButton(QStringLiteral("SpeedButton1"));
    QCOMPARE(Windows(form()).back()->pos(), third);
  }

  void aNewWindowGoesOverAnotherOnlyWhenEveryPlaceIsHeld() {
    form().resize(460, form().height());
    openWindows(2);
    const int step = Windows(form())[1]->x();
    const QRect area = form().mdiArea()->viewport()->rect();
    const int places = (area.width() - Windows(form())[0]->width()) / step + 1;
    QVERIFY2(places >= 2 && places < 6, "the area should leave room for a few places");
    for (int i = 2; i < places + 2; ++i) pressButton(QStringLiteral("SpeedButton1"));
    const QList<QMdiSubWindow*> windows = Windows(form());
    for (qsizetype i = 0; i < windows.size(); ++i) {
      QVERIFY(area.contains(windows[i]->geometry()));
      // Every place once, then the first places a second time.
      QCOMPARE(windows[i]->pos(), windows[i % places]->pos());
    }
  }

  void aWindowOpenedAfterAPictureWindowTakesTheNextFreePlace() {
    openWindows(2);
    QMdiArea* area = form().mdiArea();
    const QList<QMdiSubWindow*> calc = Windows(form());
    const int step = calc[1]->x();
    velunor::ui::OpenPictureWindow(area, QStringLiteral("Obrázek"),
                                   velunor::charts::NoPicture{"zkouška"}, nullptr, calc[1]);
    QCOMPARE(area->subWindowList().size(), 3);
    pressButton(QStringLiteral("SpeedButton1"));
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(windows.size(), 4);
    QCOMPARE(windows[3]->pos(), QPoint(2 * step, 2 * step));
    for (int i = 0; i < 3; ++i) QVERIFY(!Coincide(windows[3], windows[i], step));
    QVERIFY(area->viewport()->rect().contains(windows[3]->geometry()));
  }

  // In the main window at its first size, a picture window opens with its picture legible
  // (every text at least 8 points) and its whole title in the title bar, inside the area.
  void aPictureWindowOpensLegibleWithItsWholeTitle_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("loxodrome") << "Loxodroma1";
    QTest::newRow("twilight") << "Soumrakovjevy1";
    QTest::newRow("weekday") << "Uridatum1";
    QTest::newRow("sun") << "SlunceVDen1";
  }
  void aPictureWindowOpensLegibleWithItsWholeTitle() {
    QFETCH(QString, item);
    chooseItem(item);
    QMdiSubWindow* calculation = Windows(form()).front();
    QWidget* content = calculation->widget();
    if (auto* sun = qobject_cast<velunor::ui::TSunForm*>(content)) {
      QTest::mouseClick(Named<QPushButton>(sun, QStringLiteral("ComputeButton")), Qt::LeftButton);
    } else {
      QTest::mouseClick(Named<QPushButton>(content, QStringLiteral("BitBtn1")), Qt::LeftButton);
    }
    auto* link = content->findChild<velunor::ui::ResultPictureLink*>();
    QVERIFY(link != nullptr);
    velunor::ui::TPictureForm* picture = link->showPicture();
    QVERIFY(picture != nullptr);
    QVERIFY(picture->view()->picture().has_value());
    auto* frame = qobject_cast<QMdiSubWindow*>(picture->parentWidget());
    QVERIFY(frame != nullptr);
    QVERIFY(form().mdiArea()->viewport()->rect().contains(frame->geometry()));
    QVERIFY2(
        velunor::charts::IsLegibleAt(*picture->view()->picture(), picture->view()->size()),
        qPrintable(
            QStringLiteral("%1x%2").arg(picture->view()->width()).arg(picture->view()->height())));
    const int bar = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    const int title = QFontMetrics(frame->font()).horizontalAdvance(frame->windowTitle());
    QVERIFY2(title + 4 * bar <= frame->width(), qPrintable(frame->windowTitle()));
  }

  void controlsNeverOverlapHoweverTheWindowsAreArranged_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("tile one") << 1 << QStringList{"WindowTileItem"};
    QTest::newRow("tile two") << 2 << QStringList{"WindowTileItem"};
    QTest::newRow("tile three") << 3 << QStringList{"WindowTileItem"};
    QTest::newRow("tile six") << 6 << QStringList{"WindowTileItem"};
    QTest::newRow("tile, then cascade") << 3 << QStringList{"WindowTileItem", "WindowCascadeItem"};
    QTest::newRow("tile, minimise all, restore")
        << 3 << QStringList{"WindowTileItem", "WindowMinimizeItem", "restore"};
    QTest::newRow("minimise all, restore") << 3 << QStringList{"WindowMinimizeItem", "restore"};
  }
  void controlsNeverOverlapHoweverTheWindowsAreArranged() {
    QFETCH(int, count);
    QFETCH(QStringList, steps);
    // One of each kind in turn, each showing its widest page.
    const char* const opens[] = {"SpeedButton1", "SpeedButton3", "SpeedButton2"};
    for (int i = 0; i < count; ++i) pressButton(QString::fromLatin1(opens[i % 3]));
    QList<TAstrForm1*> forms;
    QList<QMap<QString, QRect>> placesBefore;
    for (QMdiSubWindow* window : Windows(form())) {
      auto* calc = qobject_cast<TAstrForm1*>(window->widget());
      forms << calc;
      placesBefore << ControlPlaces(calc);
    }

    for (const QString& step : steps) {
      if (step == u"restore") {
        for (QMdiSubWindow* window : Windows(form())) window->showNormal();
      } else {
        chooseItem(step);
      }
      QCoreApplication::processEvents();
    }
    for (qsizetype i = 0; i < forms.size(); ++i) {
      const QMdiSubWindow* window = Windows(form())[i];
      QVERIFY(!window->isMinimized());
      QVERIFY(window->isVisible());
      QCOMPARE(OverlappingControls(forms[i]), QStringList());
      // Not squeezed either: every control keeps its place and size.
      QCOMPARE(ControlPlaces(forms[i]), placesBefore[i]);
    }
    if (steps.contains(QStringLiteral("WindowCascadeItem"))) {
      // Tiled as wide as the area, cascaded as wide as there is room for, but all shown.
      const QRect area = form().mdiArea()->viewport()->rect();
      for (const QMdiSubWindow* window : Windows(form())) {
        QVERIFY(window->width() >= 362 && window->height() >= 340);
        QVERIFY(area.contains(window->geometry()));
      }
    }
  }

  void cascadeKeepsTheWindowsSizesButShowsAllOfTheirContent() {
    openWindows(3);
    const QList<QMdiSubWindow*> windows = Windows(form());
    windows[0]->resize(330, 300);
    windows[1]->resize(400, 260);
    windows[2]->resize(440, 345);
    // A window smaller than its 362 × 340 grows back to show all its controls.
    const QList<QSize> sizes{QSize(362, 340), QSize(400, 340), QSize(440, 345)};

    chooseItem(QStringLiteral("WindowCascadeItem"));
    for (int i = 0; i < windows.size(); ++i) {
      QCOMPARE(windows[i]->size(), sizes[i]);
      if (i > 0) {
        QVERIFY(windows[i]->x() > windows[i - 1]->x());
        QVERIFY(windows[i]->y() > windows[i - 1]->y());
      }
    }
  }

  void theDisabledSmilingFaceButtonDoesNothing() {
    auto* button = Named<QToolButton>(&form(), QStringLiteral("SpeedButton4"));
    QVERIFY(!button->isEnabled());
    // Tried with both mouse and keyboard, as Space would press an enabled button.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    QVERIFY(Windows(form()).isEmpty());
  }

  void toolbarHoldsItsGapsAndButtonsSideBySide() {
    struct Item {
      const char* name;
      int width;
    };
    const Item items[] = {{"Splitter3", 65},    {"SpeedButton4", 25}, {"Splitter4", 13},
                          {"SpeedButton2", 24}, {"SpeedButton1", 25}, {"SpeedButton3", 25},
                          {"Splitter2", 3},     {"Splitter1", 477},   {"SpeedButton5", 25}};
    // The first item starts at the toolbar's own left edge: no margin of the style before it.
    int right = 0;
    for (const Item& item : items) {
      const QWidget* widget = Named<QWidget>(&form(), QString::fromLatin1(item.name));
      QCOMPARE(widget->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
      QVERIFY2(widget->isVisible(), item.name);
      QCOMPARE(widget->size(), QSize(item.width, 22));
      QCOMPARE(widget->x(), right);
      right = widget->geometry().right() + 1;
    }
  }

  void closingTheMainWindowDestroysEveryCalculationWindow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("FileExitItem") << "FileExitItem";
    QTest::newRow("SpeedButton5") << "SpeedButton5";
    QTest::newRow("close command") << "close";
  }
  void closingTheMainWindowDestroysEveryCalculationWindow() {
    QFETCH(QString, how);
    chooseItem(QStringLiteral("Loxodroma1"));
    chooseItem(QStringLiteral("Soumrakovjevy1"));
    chooseItem(QStringLiteral("Uridatum1"));
    // Guarded pointers to both the subwindow and the form inside it. They turn null on
    // destruction, which shows that neither outlives the main window.
    QList<QPointer<QWidget>> calcWindows;
    for (QMdiSubWindow* window : Windows(form())) calcWindows << window << window->widget();

    if (how == QLatin1String("FileExitItem")) chooseItem(how);
    if (how == QLatin1String("SpeedButton5")) pressButton(how);
    if (how == QLatin1String("close")) form().close();
    // Closing hides the window at once but frees it only with the deferred deletes, so it can
    // still be asked here.
    QVERIFY(!form_->isVisible());
    RunDeferredDeletes();
    QVERIFY(form_.isNull());
    for (const QPointer<QWidget>& window : calcWindows) QVERIFY(window.isNull());
  }

  void helpAboutShowsTheAboutBoxModallyAndDestroysIt() {
    QPointer<TfAboutBox> seen;
    bool modal = false;
    // The box blocks in its own event loop until closed, so the code that inspects and closes it
    // has to be queued beforehand. The timer fires inside that loop.
    QTimer::singleShot(0, this, [&] {
      seen = qobject_cast<TfAboutBox*>(QApplication::activeModalWidget());
      // With no About box in front, modal stays false and the check after the command fails the
      // test.
      if (seen == nullptr) return;
      modal = seen->isModal() && seen->isVisible();
      // This click ends the modal loop and lets chooseItem return.
      QTest::mouseClick(Named<QPushButton>(seen, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    chooseItem(QStringLiteral("HelpAboutItem"));
    QVERIFY2(modal, "no modal About box was shown");
    QVERIFY(seen.isNull());  // destroyed once closed
  }
};

// The About box on its own, shown without blocking so that each way of closing can be tried.
class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // Points are in the coordinates of the target, not of the box: (30, 12) in the "BitBtn1" row is
  // inside the button.
  void closesOnlyByOkEnterCloseOrAClickBesideThePanel_data() {
    QTest::addColumn<QString>("target");  // a control, or empty for the box's own surface
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("closes");
    QTest::newRow("beside the panel, left of the button") << "" << QPoint(20, 200) << true;
    QTest::newRow("between panel and button") << "" << QPoint(120, 176) << true;
    QTest::newRow("right of the button") << "" << QPoint(220, 200) << true;
    QTest::newRow("on the OK button") << "BitBtn1" << QPoint(30, 12) << true;
    // Qt passes a mouse event that a child ignores on to its parent. Clicks on the panel and its
    // contents may thus arrive at the box, which must still not close.
    QTest::newRow("on the panel") << "Panel1" << QPoint(200, 140) << false;
    QTest::newRow("on the Comments label") << "Comments" << QPoint(10, 5) << false;
    QTest::newRow("on the product name") << "ProductName" << QPoint(5, 5) << false;
    QTest::newRow("on the Earth picture") << "ProgramIcon" << QPoint(20, 20) << false;
  }
  void closesOnlyByOkEnterCloseOrAClickBesideThePanel() {
    QFETCH(QString, target);
    QFETCH(QPoint, point);
    QFETCH(bool, closes);
    TfAboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QWidget* clicked = target.isEmpty() ? &box : Named<QWidget>(&box, target);
    QTest::mouseClick(clicked, Qt::LeftButton, {}, point);
    // The box is a local variable, so it still exists after closing and can be asked whether it is
    // visible.
    QCOMPARE(box.isVisible(), !closes);
  }

  void closesByEnterAndTheCloseButtonButNotByEscape_data() {
    QTest::addColumn<int>("key");  // 0: the title bar's close button
    QTest::addColumn<bool>("closes");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("title bar close") << 0 << true;
    // Escape closes an ordinary QDialog, but this box must stay open.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
  }
  void closesByEnterAndTheCloseButtonButNotByEscape() {
    QFETCH(int, key);
    QFETCH(bool, closes);
    TfAboutBox box;
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));

    if (key == 0) {
      // Stands in for the title bar button, which lies in the window frame and is not a widget
      // that QTest could click.
      box.close();
    } else {
      QTest::keyClick(&box, Qt::Key(key));
    }
    QCOMPARE(box.isVisible(), !closes);
  }

  void aPressOnThePanelReleasedBesideItIsNoClick() {
    TfAboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QWidget* panel = Named<QWidget>(&box, QStringLiteral("Panel1"));
    QTest::mousePress(panel, Qt::LeftButton, {}, {100, 150});
    // The release lands on the point where a full click closes the box, as the first row of the
    // click test shows. It must not count, because the press was on the panel.
    QTest::mouseRelease(&box, Qt::LeftButton, {}, {20, 200});
    QVERIFY(box.isVisible());
  }

  void showsEveryLineOfItsTextWhole() {
    TfAboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QWidget* panel = Named<QWidget>(&box, QStringLiteral("Panel1"));
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
      const QByteArray name = label->objectName().toUtf8();
      QVERIFY2(panel->contentsRect().contains(label->geometry()), name);
      // The same text drawn with room to spare below: its lowest ink must lie within the label.
      QLabel unclipped(label->text());
      // Font, word wrap and width are taken from the real label so that the lines break at the
      // same places. Only the height differs.
      unclipped.setFont(label->font());
      unclipped.setWordWrap(label->wordWrap());
      unclipped.setAlignment(Qt::AlignLeft | Qt::AlignTop);
      unclipped.setFixedSize(label->width(), label->height() + 40);
      const QImage drawn = unclipped.grab().toImage();
      // The bottom right pixel lies in the 40 extra rows, where no text is expected, so its colour
      // serves as the background.
      const QColor background = drawn.pixelColor(drawn.width() - 1, drawn.height() - 1);
      int lowestInk = -1;
      for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
          // Rows are scanned downwards and later hits overwrite earlier ones, which leaves the
          // last row with any ink.
          if (drawn.pixelColor(x, y) != background) lowestInk = y;
        }
      }
      // A label with nothing drawn would otherwise pass with -1.
      QVERIFY2(lowestInk >= 0, name);
      // Rows count from 0: in a label 13 pixels high, ink may reach row 12 at most.
      QVERIFY2(lowestInk < label->height(), name + " ends at " + QByteArray::number(lowestInk) +
                                                " of " + QByteArray::number(label->height()));
      // The copy is drawn from the top, so the measurement applies to the real label only if that
      // is aligned to the top too.
      QCOMPARE(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
    }
  }

  void showsItsTextsInAFixedSizeBox() {
    TfAboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    QCOMPARE(box.size(), QSize(245, 218));
    // Equal minimum and maximum sizes are what keeps the user from resizing the box.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(Named<QLabel>(&box, QStringLiteral("ProductName"))->text(), QStringLiteral("Velunor"));
    QCOMPARE(Named<QLabel>(&box, QStringLiteral("Version"))->text(), QStringLiteral("v 1.4"));
    const QLabel* comments = Named<QLabel>(&box, QStringLiteral("Comments"));
    QCOMPARE(comments->text(), QStringLiteral("Program pro zjištování několika málo věcí "
                                              "souvisejících s matematikou či astronomií"));
    // The whole text fits on the panel.
    const QWidget* panel = Named<QWidget>(&box, QStringLiteral("Panel1"));
    QVERIFY(panel->contentsRect().contains(comments->geometry()));
    QVERIFY(Named<QPushButton>(&box, QStringLiteral("BitBtn1"))->isDefault());
  }
};

// Both test classes share one application, with hint tracking installed before any window exists.
// The scopes destroy each test object before the next one starts.
int main(int argc, char** argv) {
  velunor::ui::Application application(argc, argv);
  velunor::ui::InstallHintTracking(application);
  int status = 0;
  {
    MainWindowTest test;
    // qExec returns 0 on success, so the combined value is 0 only if both classes pass: 2 and 1
    // failures give 3, for example.
    status |= QTest::qExec(&test, argc, argv);
  }
  {
    AboutBoxTest test;
    status |= QTest::qExec(&test, argc, argv);
  }
  return status;
}

#include "mainwindow_test.moc"
