// The picture window, opened from a calculation window's result box as a user would open it,
// inside a stand-in MDI frame.

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <variant>

#include "calcwindow/astr_form.h"
#include "calcwindow/result_picture.h"
#include "picturewindow/picture_form.h"
#include "picturewindow/picture_view.h"
#include "picturewindow/png_size_dialog.h"
#include "platform/application.h"
#include "ui_test_support.h"

namespace velunor::ui {
namespace {

using testing::CalcWindowHost;
using testing::Named;
using testing::RecordedMessageBoxes;
using testing::RunDeferredDeletes;

// Menu entries are looked up by this text, so it must match the label in the menu letter for
// letter.
const QString kShowPicture = QStringLiteral("Zobrazit obrázek");

QLineEdit* Edit(TAstrForm1* form, int field) {
  return form->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(field));
}

// A mouse click, unlike a direct call, does nothing on a disabled button, so the tests compute
// only when a user could.
void Compute(TAstrForm1* form) {
  QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
}

// The link is found by its type alone, which relies on a form having no more than one.
ResultPictureLink* Link(TAstrForm1* form) { return form->findChild<ResultPictureLink*>(); }

// Searches the menu's top level only and returns null when the entry is missing.
QAction* ShowPictureAction(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->text() == kShowPicture) return action;
  }
  return nullptr;
}

// Returns null both when the view shows no picture and when it shows one of another kind. The
// pointer leads into the view's present picture, so the tests ask again after each compute instead
// of keeping it.
const charts::RoutePicture* Route(TPictureForm* picture) {
  const auto& shown = picture->view()->picture();
  return shown ? std::get_if<charts::RoutePicture>(&*shown) : nullptr;
}

}  // namespace

class PictureWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    host_ = std::make_unique<CalcWindowHost>();
    boxes_ = std::make_unique<RecordedMessageBoxes>();
  }
  void cleanup() {
    boxes_.reset();
    host_.reset();
    // Windows closed in a test may be deleted only later by the event loop; running those
    // deletions here keeps them out of the next test.
    RunDeferredDeletes();
  }

  void theResultBoxMenuOffersThePictureOnceComputed();
  void theMenuOpensFromTheResultBox();
  void thePictureFollowsEachCompute();
  void eachModeHasItsPicture();
  void theWindowScalesCopiesAndSaves();
  void aRefusedSaveSaysWhyInCzech();
  void switchingTheInputKindClearsThePicture();
  void thePictureOpensBesideItsCalculationWindow();
  void thePngSizeIsAskedFor();
  void thePictureOutlivesItsCalculationWindow();
  void tabCyclesThroughThePictureWindowsButtons();

 private:
  std::unique_ptr<CalcWindowHost> host_;
  std::unique_ptr<RecordedMessageBoxes> boxes_;
};

void PictureWindowTest::theResultBoxMenuOffersThePictureOnceComputed() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  std::unique_ptr<QMenu> menu(Link(form)->createMenu(nullptr));
  QAction* show = ShowPictureAction(menu.get());
  QVERIFY(show != nullptr);
  // Before the first compute the entry is already in the menu but disabled, and showPicture()
  // below likewise gives null instead of opening an empty window.
  QVERIFY(!show->isEnabled());
  // The box's own entries stay, before ours.
  QVERIFY(menu->actions().size() > 2);
  QCOMPARE(menu->actions().back(), show);
  QCOMPARE(Link(form)->showPicture(), nullptr);

  Compute(form);
  // The menu is built anew for this check; nothing is expected of one that was built before the
  // compute.
  menu.reset(Link(form)->createMenu(nullptr));
  QVERIFY(ShowPictureAction(menu.get())->isEnabled());
}

void PictureWindowTest::theMenuOpensFromTheResultBox() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  Compute(form);
  auto* memo = form->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  // Only with this policy does a right click emit the signal that the test emits by hand below.
  QCOMPARE(memo->contextMenuPolicy(), Qt::CustomContextMenu);

  QPointer<QMenu> shown;
  // The timer is set before the signal is emitted, so it fires even if the menu runs an event loop
  // of its own and holds up the emit until it closes.
  QTimer::singleShot(0, [&shown] {
    shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (shown != nullptr) ShowPictureAction(shown)->trigger();
    // The pointer is checked again because triggering the action may already have destroyed the
    // menu, in which case the QPointer is null.
    if (shown != nullptr) shown->close();
  });
  emit memo->customContextMenuRequested(QPoint(10, 10));
  // The menu may be gone by now and shown null again; the open picture window then proves that it
  // was there.
  QTRY_VERIFY(shown != nullptr || Link(form)->pictureWindow() != nullptr);
  QTRY_VERIFY(Link(form)->pictureWindow() != nullptr);
  // The calculation window and its picture.
  QCOMPARE(host_->area()->subWindowList().size(), 2);
  QCOMPARE(host_->area()->activeSubWindow()->widget(), Link(form)->pictureWindow());
  QCOMPARE(Link(form)->pictureWindow()->windowTitle(), QStringLiteral("Obrázek: Soumrakové jevy"));
}

void PictureWindowTest::thePictureFollowsEachCompute() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  Edit(form, 1)->setText(QStringLiteral("50"));
  Edit(form, 2)->setText(QStringLiteral("14"));
  Edit(form, 3)->setText(QStringLiteral("40"));
  Edit(form, 4)->setText(QStringLiteral("-74"));
  Compute(form);
  // Texts typed after the compute are not the result's.
  Edit(form, 1)->setText(QStringLiteral("10"));
  TPictureForm* picture = Link(form)->showPicture();
  QVERIFY(picture != nullptr);
  QVERIFY(Route(picture) != nullptr);
  QCOMPARE(double(Route(picture)->first.latitude.Value()), 50.0);
  QCOMPARE(Route(picture)->lines[0], std::string(" Ortodroma: 6601.0485 km "));

  Edit(form, 1)->setText(QStringLiteral("60"));
  Compute(form);
  // The window that is already open takes over the new result, without another call of
  // showPicture().
  QCOMPARE(double(Route(picture)->first.latitude.Value()), 60.0);

  // A text that is no number: the report keeps its lines, the picture stays.
  Edit(form, 2)->setText(QStringLiteral("abc"));
  Compute(form);
  // The unreadable text brings exactly one message.
  QCOMPARE(boxes_->boxes().size(), std::size_t{1});
  QCOMPARE(double(Route(picture)->first.latitude.Value()), 60.0);

  // A failed report leaves nothing to draw.
  Edit(form, 2)->setText(QStringLiteral("1e5000"));
  Compute(form);
  QVERIFY(!picture->view()->picture().has_value());
  // An empty view tells the user why it is empty.
  QVERIFY(!picture->view()->notice().isEmpty());

  // Asking again brings the same window forward.
  host_->area()->setActiveSubWindow(host_->area()->subWindowList().front());
  QCOMPARE(Link(form)->showPicture(), picture);
  QCOMPARE(host_->area()->subWindowList().size(), 2);
  QCOMPARE(host_->area()->activeSubWindow()->widget(), picture);
}

void PictureWindowTest::eachModeHasItsPicture() {
  TAstrForm1* twilight = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  Compute(twilight);
  TPictureForm* day = Link(twilight)->showPicture();
  QVERIFY(std::holds_alternative<charts::SunDayPicture>(*day->view()->picture()));

  // A weekday window computes as it opens, so its picture is there at once.
  TAstrForm1* weekday = OpenAstrWindow(host_->area(), AstrMode::amWeekday);
  TPictureForm* month = Link(weekday)->showPicture();
  QVERIFY(month != nullptr);
  QVERIFY(std::holds_alternative<charts::MonthPicture>(*month->view()->picture()));
}

void PictureWindowTest::theWindowScalesCopiesAndSaves() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  Compute(form);
  TPictureForm* picture = Link(form)->showPicture();
  auto* frame = qobject_cast<QMdiSubWindow*>(picture->parentWidget());
  QVERIFY(frame != nullptr);

  frame->resize(400, 300);
  QTRY_VERIFY(picture->view()->width() < 400);
  const QSize small = picture->view()->size();
  frame->resize(800, 600);
  QTRY_VERIFY(picture->view()->width() > small.width());
  QVERIFY(picture->view()->height() > small.height());

  picture->copyToClipboard();
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  QVERIFY(copied != nullptr);
  QCOMPARE(qvariant_cast<QImage>(copied->imageData()).size(), picture->view()->size());
  QVERIFY(QSvgRenderer(copied->data(QStringLiteral("image/svg+xml"))).isValid());
  // Beside the image, the report's lines as the result box shows them, blanks and all.
  QVERIFY(copied->hasText());
  QStringList expected;
  for (const std::string& line : Route(picture)->lines) expected << QString::fromStdString(line);
  QCOMPARE(copied->text(), expected.join(u'\n') + u'\n');
  QVERIFY(copied->text().contains(QStringLiteral(" Ortodroma: ")));

  QTemporaryDir dir;
  const QString svg = dir.filePath(QStringLiteral("route.SVG"));
  const QString png = dir.filePath(QStringLiteral("route.png"));
  QCOMPARE(picture->saveTo(svg), QString());
  QCOMPARE(picture->saveTo(png), QString());
  QSvgRenderer saved(svg);
  QVERIFY(saved.isValid());
  QCOMPARE(saved.viewBox().size(), picture->view()->size());
  QCOMPARE(QImage(png).size(), picture->view()->size());
  QVERIFY(!picture->saveTo(dir.filePath(QStringLiteral("missing/route.png"))).isEmpty());

  // A PNG at twice the window's size is the same picture, sharper: scaled down again it is
  // the window's picture within the antialiasing's blur.
  const QSize twice = picture->view()->size() * 2;
  QCOMPARE(picture->saveTo(png, twice), QString());
  const QImage large(png);
  QCOMPARE(large.size(), twice);
  const QImage shown = picture->renderImage(picture->view()->size());
  const QImage halved = large.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(shown.format());
  qint64 difference = 0;
  for (int y = 0; y < shown.height(); y += 3) {
    for (int x = 0; x < shown.width(); x += 3) {
      difference += std::abs(qGray(shown.pixel(x, y)) - qGray(halved.pixel(x, y)));
    }
  }
  const qint64 samples = ((shown.width() + 2) / 3) * ((shown.height() + 2) / 3);
  QVERIFY2(difference < samples * 12, qPrintable(QString::number(difference / samples)));
  // The SVG stays at the window's size: it scales by itself.
  QCOMPARE(picture->saveTo(svg, twice), QString());
  QCOMPARE(QSvgRenderer(svg).viewBox().size(), picture->view()->size());
}

// The PNG's size: the window's once, twice or four times, or a width typed in with the height
// in proportion, within bounds; every control named for a screen reader, every text Czech.
void PictureWindowTest::thePngSizeIsAskedFor() {
  const QSize shown(317, 335);
  PngSizeDialog dialog(shown);
  QCOMPARE(dialog.chosenSize(), shown);
  for (const int factor : {1, 2, 4}) {
    Named<QRadioButton>(&dialog, QStringLiteral("SizeTimes%1").arg(factor))->click();
    QCOMPARE(dialog.chosenSize(), shown * factor);
  }
  auto* width = Named<QSpinBox>(&dialog, QStringLiteral("TypedWidth"));
  width->setValue(1920);  // typing a width chooses it
  QVERIFY(Named<QRadioButton>(&dialog, QStringLiteral("SizeTyped"))->isChecked());
  QCOMPARE(dialog.chosenSize(), QSize(1920, 2029));  // 335 * 1920 / 317 = 2029.1
  QCOMPARE(Named<QLabel>(&dialog, QStringLiteral("TypedHeight"))->text(),
           QStringLiteral("výška 2029 px"));
  width->setValue(50);
  QCOMPARE(width->value(), PngSizeDialog::kLeastWidth);
  width->setValue(100000);
  QCOMPARE(width->value(), PngSizeDialog::kMostWidth);
  // A tall picture keeps its height within the same bound.
  PngSizeDialog tall(QSize(200, 800));
  Named<QSpinBox>(&tall, QStringLiteral("TypedWidth"))->setValue(PngSizeDialog::kMostWidth);
  QCOMPARE(tall.chosenSize(), QSize(2000, 8000));

  QCOMPARE(Named<QPushButton>(&dialog, QStringLiteral("SaveButton"))->text(),
           QStringLiteral("Uložit"));
  QCOMPARE(Named<QPushButton>(&dialog, QStringLiteral("CancelButton"))->text(),
           QStringLiteral("Zrušit"));
  for (QWidget* control : dialog.findChildren<QWidget*>()) {
    if (qobject_cast<QAbstractButton*>(control) == nullptr &&
        qobject_cast<QSpinBox*>(control) == nullptr && control->objectName() != u"TypedHeight") {
      continue;
    }
    QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
  }
}

// A save writes regular files only, and says in Czech why not: a FIFO, whose reader could keep
// the window waiting, and a device are refused and left as they were, a folder is no file, and
// where the system refuses, its reason follows as the C library words it under the process's
// locale, Czech on a Czech desktop.
void PictureWindowTest::aRefusedSaveSaysWhyInCzech() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  Compute(form);
  TPictureForm* picture = Link(form)->showPicture();
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("picture.svg"));
  QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // A folder where no file may be created; for root, who may write in any other, sysfs.
  QString locked = QStringLiteral("/sys");
  if (geteuid() != 0) {
    locked = dir.filePath(QStringLiteral("locked"));
    QCOMPARE(mkdir(QFile::encodeName(locked).constData(), 0500), 0);
  }
  const auto reason = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
  const QString fifoOrDevice =
      QStringLiteral("roura (FIFO) nebo zařízení, ne obyčejný soubor; nic nebylo zapsáno");
  const struct {
    QString path;
    QString message;
  } cases[] = {
      {fifo, fifoOrDevice},
      {QStringLiteral("/dev/null"), fifoOrDevice},
      {dir.path() + QStringLiteral("/"),
       QStringLiteral("je to složka, ne soubor; nic nebylo zapsáno")},
      {locked + QStringLiteral("/picture.png"),
       QStringLiteral("ve složce nelze vytvořit soubor: ") + reason(EACCES)},
      {dir.filePath(QStringLiteral("missing/picture.png")),
       QStringLiteral("ve složce nelze vytvořit soubor: ") + reason(ENOENT)},
  };
  for (const auto& [path, message] : cases) QCOMPARE(picture->saveTo(path), message);
  QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
  if (QByteArray(std::setlocale(LC_MESSAGES, nullptr)).startsWith("cs")) {
    QCOMPARE(reason(EACCES), QStringLiteral("Operace zamítnuta"));  // glibc's, from libc-l10n
  }
}

// The calculation window empties its fields and result box when its input kind changes; its
// picture goes too, until the next compute.
void PictureWindowTest::switchingTheInputKindClearsThePicture() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  Compute(form);
  TPictureForm* picture = Link(form)->showPicture();
  QVERIFY(Route(picture) != nullptr);
  // The first click leaves the input kind the window opened with, and the second returns to it, so
  // both directions are tried.
  for (const char* button : {"RadioButton1", "RadioButton2"}) {
    QTest::mouseClick(form->findChild<QRadioButton*>(QLatin1String(button)), Qt::LeftButton);
    QVERIFY2(!picture->view()->picture().has_value(), button);
    QVERIFY(!picture->view()->notice().isEmpty());
    // With nothing to draw there is nothing to save either.
    QVERIFY(!picture->findChild<QPushButton*>(QStringLiteral("SaveButton"))->isEnabled());
    QVERIFY(!Link(form)->hasComputed());
    // Computing works on the emptied fields too. It brings the picture back into the window that
    // stayed open and gives the next round something to clear.
    Compute(form);
    QVERIFY2(picture->view()->picture().has_value(), button);
  }
}

// Where the area has room at the side of the calculation window, if less than the picture
// would take, the picture window opens there, narrower, and covers none of its controls; at the
// right first, else at the left.
void PictureWindowTest::thePictureOpensBesideItsCalculationWindow() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  QMdiSubWindow* calculation = host_->area()->subWindowList().front();
  const int areaWidth = host_->area()->viewport()->width();
  // At 0 the free room is on the right; flush with the right edge it is on the left. In an area
  // 1000 wide, a window 600 wide would stand at 0 and then at 400.
  for (const int left : {0, areaWidth - calculation->width()}) {
    calculation->move(left, 0);
    Compute(form);
    TPictureForm* picture = Link(form)->showPicture();
    auto* frame = qobject_cast<QMdiSubWindow*>(picture->parentWidget());
    QVERIFY(frame != nullptr);
    QVERIFY2(!frame->geometry().intersects(calculation->geometry()),
             qPrintable(QString::number(left)));
    // right() is the last column inside the frame, left + width - 1, so it has to be less than the
    // width of the area.
    QVERIFY(frame->geometry().left() >= 0 && frame->geometry().right() < areaWidth);
    // The picture window has to be gone before the next round, since an open one would only be
    // brought forward and not placed anew.
    frame->close();
    RunDeferredDeletes();
  }
}

void PictureWindowTest::thePictureOutlivesItsCalculationWindow() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  Compute(form);
  // The QPointer turns null when the window is deleted, so the checks below can tell a living
  // window from a deleted one.
  QPointer<TPictureForm> picture = Link(form)->showPicture();
  // The first subwindow is the calculation window. From here on form may be gone, so only the
  // picture is used.
  host_->area()->subWindowList().front()->close();
  RunDeferredDeletes();
  QVERIFY(picture != nullptr);
  QVERIFY(Route(picture) != nullptr);
  // Grabbing paints the window, which must work without the calculation window that supplied the
  // picture.
  QVERIFY(!picture->grab().isNull());

  picture->findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
  RunDeferredDeletes();
  QVERIFY(picture == nullptr);
  QVERIFY(host_->area()->subWindowList().isEmpty());
}

// As in every window of the program, Tab goes round the window's own controls instead of
// leaving for the frame or the calculation window beside it.
void PictureWindowTest::tabCyclesThroughThePictureWindowsButtons() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  Compute(form);
  TPictureForm* picture = Link(form)->showPicture();
  QVERIFY(QTest::qWaitForWindowExposed(picture));
  // Starting from the copy button, three Tabs go once round the three buttons and end where they
  // began.
  picture->findChild<QPushButton*>(QStringLiteral("CopyButton"))->setFocus();
  const QStringList expected{"SaveButton", "CloseButton", "CopyButton"};
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    // Each key goes to the widget that has the focus at that moment, so the keys follow the path a
    // user would take.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != nullptr);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited, expected);
  // Qt reports Shift+Tab as a key of its own, Key_Backtab with Shift. From the copy button it
  // leads back to the close button.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CloseButton"));
}

}  // namespace velunor::ui

int main(int argc, char** argv) {
  // The tests run under the program's own Application class, which is why there is a main() here
  // and not QTEST_MAIN.
  velunor::ui::Application application(argc, argv);
  velunor::ui::PictureWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "picturewindow_test.moc"
