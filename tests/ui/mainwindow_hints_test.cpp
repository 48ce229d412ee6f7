// The application's current hint, followed through a small window of nested and composite
// controls and a menu with a submenu.

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "platform/application.h"
#include "platform/hint_tracker.h"

using velunor::ui::Application;

namespace {

// The hint lives in the one Application object, so this works only after main has constructed it.
QString CurrentHint() { return Application::instance()->hint(); }

}  // namespace

// One window serves both tests and all data rows: initTestCase builds it once, each test moves the
// pointer or sends keys and then reads the application's hint, and cleanup undoes what is left
// open or pointed at.
class HintTrackerTest : public QObject {
  Q_OBJECT

  // A frame with a hint holding a button with another and a plain field with none; a spin box
  // with a hint; a menu whose "More" item opens a submenu.
  QMainWindow window_;
  // None of these pointers own anything. The widgets, menus and actions belong to the window
  // through their Qt parents and go with it.
  QFrame* frame_ = nullptr;
  QPushButton* button_ = nullptr;
  QLineEdit* plainField_ = nullptr;
  QSpinBox* spinBox_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* moreItem_ = nullptr;
  QMenu* submenu_ = nullptr;

  // A null point stands for the widget's centre, so the corner (0, 0) cannot be asked for by
  // passing it.
  void pointAt(QWidget* widget, QPoint point = {}) {
    QTest::mouseMove(widget, point.isNull() ? widget->rect().center() : point);
  }

 private slots:
  void initTestCase() {
    auto* central = new QWidget;
    frame_ = new QFrame(central);
    frame_->setGeometry(10, 10, 300, 120);
    frame_->setStatusTip(QStringLiteral("frame hint"));
    button_ = new QPushButton(QStringLiteral("B"), frame_);
    button_->setGeometry(10, 10, 80, 30);
    button_->setStatusTip(QStringLiteral("button hint"));
    plainField_ = new QLineEdit(frame_);
    plainField_->setGeometry(120, 10, 80, 30);
    spinBox_ = new QSpinBox(central);
    spinBox_->setGeometry(10, 150, 120, 30);
    spinBox_->setStatusTip(QStringLiteral("spin box hint"));
    // The window takes ownership of the central widget here, and with it the frame, the spin box
    // and their children.
    window_.setCentralWidget(central);

    menu_ = window_.menuBar()->addMenu(QStringLiteral("&Menu"));
    menu_->menuAction()->setStatusTip(QStringLiteral("menu hint"));
    menu_->addAction(QStringLiteral("&First"))->setStatusTip(QStringLiteral("first hint"));
    submenu_ = menu_->addMenu(QStringLiteral("&More"));
    moreItem_ = submenu_->menuAction();
    moreItem_->setStatusTip(QStringLiteral("more hint"));
    submenu_->addAction(QStringLiteral("&Inner"))->setStatusTip(QStringLiteral("inner hint"));

    // The fixed size keeps the points used below inside the window: (395, 255) in cleanup, and
    // (380, 200) beside the frame and the spin box.
    window_.resize(400, 260);
    window_.show();
    window_.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_));
  }

  // Runs after each data row too. Popups go first, then the pointer is parked in a corner away
  // from the hinted controls, so that the next row starts from neutral ground.
  void cleanup() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    pointAt(&window_, {395, 255});
  }

  void pointingFollowsTheInnermostControl_data() {
    QTest::addColumn<QString>("path");  // widgets pointed at, in turn, separated by ">"
    QTest::addColumn<QString>("hint");
    QTest::newRow("button inside a hinted frame") << "button"
                                                  << "button hint";
    QTest::newRow("back from the button onto its frame") << "button>frame"
                                                         << "frame hint";
    // The field lies in a hinted frame, yet an empty hint is expected: a plain child does not take
    // over its parent's hint. The spin box's line edit in the next row does, being a part of the
    // control.
    QTest::newRow("from the frame to a field without hint") << "frame>plain"
                                                            << "";
    QTest::newRow("the inner line edit of a spin box") << "button>spinEdit"
                                                       << "spin box hint";
    QTest::newRow("from the spin box to the window's background") << "spinEdit>window"
                                                                  << "";
  }
  void pointingFollowsTheInnermostControl() {
    QFETCH(QString, path);
    QFETCH(QString, hint);
    if (QGuiApplication::platformName() == u"xcb") {
      QSKIP("QTest's pointer moves reach an X server's windows too late for enter and leave");
    }
    // QSpinBox creates this line edit itself and no hint was set on it here, so the text expected
    // for it can only come from the spin box.
    QWidget* spinEdit = spinBox_->findChild<QLineEdit*>();
    QVERIFY(spinEdit != nullptr);
    // "button>spinEdit" makes two moves, and only the hint after the last one is compared. A step
    // must be spelled exactly like one of the names below to move the pointer.
    for (const QString& step : path.split(u'>')) {
      if (step == QLatin1String("button")) pointAt(button_);
      if (step == QLatin1String("frame")) pointAt(frame_, {250, 100});
      if (step == QLatin1String("plain")) pointAt(plainField_);
      if (step == QLatin1String("spinEdit")) pointAt(spinEdit);
      if (step == QLatin1String("window")) pointAt(window_.centralWidget(), {380, 200});
    }
    QCOMPARE(CurrentHint(), hint);
  }

  void closingASubmenuBringsBackTheHintOfTheItemThatOpenedIt() {
    QMenuBar* bar = window_.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu_->menuAction()).center());
    QTRY_VERIFY(menu_->isVisible());
    QCOMPARE(CurrentHint(), QStringLiteral("menu hint"));

    // Opening by mouse highlighted no item, so the first Down lands on the first item and the
    // second on "More".
    QTest::keyClick(menu_, Qt::Key_Down);
    QCOMPARE(CurrentHint(), QStringLiteral("first hint"));
    QTest::keyClick(menu_, Qt::Key_Down);
    QCOMPARE(CurrentHint(), QStringLiteral("more hint"));
    QTest::keyClick(menu_, Qt::Key_Right);
    QTRY_VERIFY(submenu_->isVisible());
    QCOMPARE(CurrentHint(), QStringLiteral("inner hint"));

    QTest::keyClick(submenu_, Qt::Key_Left);
    QTRY_VERIFY(!submenu_->isVisible());
    // Checking the highlight as well ties the returning hint to the item that opened the submenu.
    QCOMPARE(menu_->activeAction(), moreItem_);
    QCOMPARE(CurrentHint(), QStringLiteral("more hint"));

    // Escape closes the menu and leaves its title highlighted in the menu bar; the next one
    // leaves the menu bar.
    QTest::keyClick(menu_, Qt::Key_Escape);
    QTRY_VERIFY(!menu_->isVisible());
    QCOMPARE(CurrentHint(), QStringLiteral("menu hint"));
    // The menu is closed by now, so the key goes to the menu bar.
    QTest::keyClick(bar, Qt::Key_Escape);
    QCOMPARE(CurrentHint(), QString());
  }
};

int main(int argc, char** argv) {
  Application application(argc, argv);
  // The test object holds a QMainWindow, and widgets need an application object. It is therefore
  // created last and, as a local, destroyed first.
  velunor::ui::InstallHintTracking(application);
  HintTrackerTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "mainwindow_hints_test.moc"
