// The window of the Sun on a given day, driven through its real controls inside a stand-in MDI
// frame, with its picture window; and its entry in the main window's menu.

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <cstdlib>
#include <memory>
#include <variant>

#include "calc/sun.h"
#include "calc/zone_places.h"
#include "calcwindow/clock.h"
#include "calcwindow/sun_form.h"
#include "mainwindow/mdi_zakl_form.h"
#include "picturewindow/picture_form.h"
#include "picturewindow/picture_view.h"
#include "platform/mask_edit.h"
#include "platform/result_memo.h"
#include "ui_test_support.h"

using velunor::AngleNotation;
using velunor::ClockZone;
using velunor::ReportOutcome;
using velunor::ui::InputKind;
using velunor::ui::MaskEdit;
using velunor::ui::OpenSunWindow;
using velunor::ui::TPictureForm;
using velunor::ui::TSunForm;
using velunor::ui::testing::CalcWindowHost;
using velunor::ui::testing::Named;
using velunor::ui::testing::RecordedMessageBoxes;
using velunor::ui::testing::RunDeferredDeletes;
using velunor::ui::testing::ToQt;

namespace {

// Also called with the names of the masked fields, so it relies on MaskEdit being a line edit; the
// zone, a combo box, needs ZoneBox() instead.
QLineEdit* Field(TSunForm* form, const char* name) {
  return Named<QLineEdit>(form, QString::fromLatin1(name));
}

QComboBox* ZoneBox(TSunForm* form) { return Named<QComboBox>(form, QStringLiteral("ZoneBox")); }

QStringList MemoLines(TSunForm* form) {
  return Named<velunor::ui::ResultMemo>(form, QStringLiteral("ResultMemo"))->lines();
}

// Sends a real click to the button rather than calling the form. The click is handled before this
// returns, so callers read the memo and the recorded boxes straight after.
void Compute(TSunForm* form) {
  QTest::mouseClick(Named<QPushButton>(form, QStringLiteral("ComputeButton")), Qt::LeftButton);
}

// Prague on 15 December 2026, in decimal degrees.
void FillPrague(TSunForm* form) {
  // The altitude is left alone: the results expected from this input count on the -0.85 the window
  // opens with.
  Field(form, "DateEdit")->setText(QStringLiteral("2026-12-15"));
  Field(form, "LatitudeEdit")->setText(QStringLiteral("50.0875"));
  Field(form, "LongitudeEdit")->setText(QStringLiteral("14.4214"));
  ZoneBox(form)->setCurrentText(QStringLiteral("Europe/Prague"));
}

// The texts of the Sun's fields, held.
struct SunFields {
  std::string date;
  std::array<std::string, 3> angles;
  std::string zone;

  velunor::SunTexts Texts(AngleNotation notation) const {
    return {notation, date, {angles[0], angles[1], angles[2]}, zone};
  }
};

// The lines the report writes for these texts, run on its own.
QStringList ReportLines(AngleNotation notation, const SunFields& fields) {
  const velunor::SunRun run = velunor::RunSun(fields.Texts(notation));
  if (run.outcome != ReportOutcome::kLines) qFatal("no lines: %s", run.message.c_str());
  return ToQt(run.lines);
}

// Angles go in the order latitude, longitude, altitude. The two notations name the same place to
// the second: 0.0875 of a degree is 5.25 minutes, so 50.0875 is 50* 05' 15", while 14.4214 gives
// 25' 17.04", written as 17.
SunFields PragueFields(AngleNotation notation) {
  SunFields fields;
  fields.date = "2026-12-15";
  fields.zone = "Europe/Prague";
  if (notation == AngleNotation::kDecimal) {
    fields.angles = {"50.0875", "14.4214", "-0.85"};
  } else {
    fields.angles = {" +050* 05' 15\"", " +014* 25' 17\"", " -000* 51' 00\""};
  }
  return fields;
}

// Null both when the view shows no picture and when it shows one of another kind. Tests call this
// again after a compute instead of keeping the pointer, since the picture may have been replaced.
const velunor::charts::SunDatePicture* SunPicture(TPictureForm* picture) {
  const auto& shown = picture->view()->picture();
  return shown ? std::get_if<velunor::charts::SunDatePicture>(&*shown) : nullptr;
}

QAction* ShowPictureAction(QMenu* menu) {
  return menu->findChild<QAction*>(QStringLiteral("ShowPictureAction"));
}

}  // namespace

class SunWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    host_ = std::make_unique<CalcWindowHost>();
    boxes_ = std::make_unique<RecordedMessageBoxes>();
  }
  void cleanup() {
    // The recorder goes before the frame, the reverse of init(). Deletions the closing windows
    // have put off are then run here, so that they don't fall into the next test.
    boxes_.reset();
    host_.reset();
    RunDeferredDeletes();
  }

  void opensWithTodayTheSystemZoneAndTheDefaultAltitude();
  void computesTheReportsLinesFromEitherPage();
  void badInputShowsOneMessageAndKeepsTheResult_data();
  void badInputShowsOneMessageAndKeepsTheResult();
  void everyControlIsNamedForAScreenReader();
  void thePictureWindowOpensAndFollows();
  void switchingTheInputKindClearsTheLinesAndThePicture();
  void fitsTheAreaOfTheMainWindowAtItsDefaultSize();
  void showsEveryLineWithItsTimesInAColumnAtTheOpeningSize();
  void startsAtTheZonesPrincipalPlaceUntilAPositionIsGiven();
  void oneEnterInTheZoneBoxComputes();
  void theUnknownZoneMessagePointsAtTheList();
  void theZoneBoxIsNamedByItsLabel();
  void theMenuEntryFollowsTheReportsInAstronomy();

 private:
  std::unique_ptr<CalcWindowHost> host_;
  std::unique_ptr<RecordedMessageBoxes> boxes_;
};

void SunWindowTest::opensWithTodayTheSystemZoneAndTheDefaultAltitude() {
  // Must be in place before the window opens, because the date field is filled on opening.
  const velunor::ui::ScopedToday today({2024, 2, 29});
  TSunForm* form = OpenSunWindow(host_->area());
  QCOMPARE(form->windowTitle().trimmed(), QStringLiteral("Slunce v daný den"));
  QCOMPARE(Field(form, "DateEdit")->text(), QStringLiteral("2024-02-29"));
  // Compared with the zone of the machine running the test, not a fixed name, so the test holds
  // anywhere.
  QCOMPARE(ZoneBox(form)->currentText(), QString::fromStdString(ClockZone::System().name()));
  QVERIFY(ZoneBox(form)->isEditable());
  // findText gives -1 for a missing entry, so 0 or more means that the zone is listed.
  QVERIFY(ZoneBox(form)->findText(QStringLiteral("Pacific/Chatham")) >= 0);
  // Both altitude pages are filled from the start with the same angle: 0.85 of a degree is 51
  // minutes. With zero whole degrees the sign has to stand on its own, as "-000".
  QCOMPARE(Field(form, "AltitudeEdit")->text(), QStringLiteral("-0.85"));
  QCOMPARE(Named<MaskEdit>(form, QStringLiteral("AltitudeMaskEdit"))->maskedText(),
           QStringLiteral(" -000* 51' 00\""));
  QVERIFY(MemoLines(form).isEmpty());
  QCOMPARE(host_->area()->activeSubWindow()->widget(), form);
  // Every control shows in the window as it opens.
  const QRect inside = form->rect();
  for (QWidget* control :
       {static_cast<QWidget*>(Field(form, "DateEdit")), static_cast<QWidget*>(ZoneBox(form)),
        Named<QWidget>(form, QStringLiteral("ResultMemo")),
        Named<QWidget>(form, QStringLiteral("CloseButton"))}) {
    // Controls may sit inside nested containers, so their corner is mapped to the form's
    // coordinates before it is compared with the form's rectangle.
    QVERIFY2(inside.contains(QRect(control->mapTo(form, QPoint(0, 0)), control->size())),
             qPrintable(control->objectName()));
  }
}

// The decimal page and the page of degrees, minutes and seconds hand the report the same place;
// a change of input kind starts the angles afresh and keeps the date and the zone.
void SunWindowTest::computesTheReportsLinesFromEitherPage() {
  TSunForm* form = OpenSunWindow(host_->area());
  FillPrague(form);
  Compute(form);
  const QStringList expected =
      ReportLines(AngleNotation::kDecimal, PragueFields(AngleNotation::kDecimal));
  QCOMPARE(MemoLines(form), expected);
  QVERIFY(boxes_->boxes().empty());

  Named<QRadioButton>(form, QStringLiteral("MinSecButton"))->click();
  QCOMPARE(form->inputKind(), InputKind::ikMinSec);
  for (const char* stack : {"LatitudePages", "LongitudePages", "AltitudePages"}) {
    QVERIFY2(Named<QStackedWidget>(form, QLatin1String(stack))
                     ->currentWidget()
                     ->findChild<MaskEdit*>() != nullptr,
             stack);
  }
  QVERIFY(Field(form, "LatitudeMaskEdit")->isVisibleTo(form));
  QVERIFY(!Field(form, "LatitudeEdit")->isVisibleTo(form));
  QCOMPARE(Field(form, "DateEdit")->text(), QStringLiteral("2026-12-15"));
  QCOMPARE(ZoneBox(form)->currentText(), QStringLiteral("Europe/Prague"));
  // The angles start afresh, the position at the zone's principal place.
  QCOMPARE(Named<MaskEdit>(form, QStringLiteral("LatitudeMaskEdit"))->maskedText(),
           QStringLiteral(" +050* 05' 00\""));
  QCOMPARE(Named<MaskEdit>(form, QStringLiteral("LongitudeMaskEdit"))->maskedText(),
           QStringLiteral(" +014* 26' 00\""));
  Named<MaskEdit>(form, QStringLiteral("LatitudeMaskEdit"))
      ->setMaskedText(QStringLiteral(" +050* 05' 15\""));
  Named<MaskEdit>(form, QStringLiteral("LongitudeMaskEdit"))
      ->setMaskedText(QStringLiteral(" +014* 25' 17\""));
  // Return in a field computes, as "Spočti" does.
  Field(form, "DateEdit")->setFocus();
  QTest::keyClick(Field(form, "DateEdit"), Qt::Key_Return);
  QCOMPARE(MemoLines(form), ReportLines(AngleNotation::kDms, PragueFields(AngleNotation::kDms)));
  QVERIFY(boxes_->boxes().empty());
}

// Each row spoils one field of an otherwise valid input and gives the text the message must quote.
// The date rows cover a well-formed day that does not exist, a word, and the days just outside
// 1800 to 2200. The altitude row has a decimal comma where a point is expected.
void SunWindowTest::badInputShowsOneMessageAndKeepsTheResult_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("inMessage");
  QTest::newRow("unknown zone") << "ZoneBox"
                                << "Mars/Olympus"
                                << "Mars/Olympus";
  QTest::newRow("no such day") << "DateEdit"
                               << "2026-02-30"
                               << "2026-02-30";
  QTest::newRow("not a date") << "DateEdit"
                              << "zítra"
                              << "zítra";
  QTest::newRow("before 1800") << "DateEdit"
                               << "1799-12-31"
                               << "1799-12-31";
  QTest::newRow("after 2200") << "DateEdit"
                              << "2201-01-01"
                              << "2201-01-01";
  QTest::newRow("latitude beyond 90") << "LatitudeEdit"
                                      << "90.5"
                                      << "90.5";
  QTest::newRow("longitude beyond 180") << "LongitudeEdit"
                                        << "-181"
                                        << "-181";
  QTest::newRow("not a number") << "AltitudeEdit"
                                << "-0,85"
                                << "-0,85";
}

// A good compute comes first, so there are lines and a picture that the refused one could wrongly
// clear or replace.
void SunWindowTest::badInputShowsOneMessageAndKeepsTheResult() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, inMessage);
  TSunForm* form = OpenSunWindow(host_->area());
  FillPrague(form);
  Compute(form);
  const QStringList before = MemoLines(form);
  TPictureForm* picture = form->showPicture();
  QVERIFY(picture != nullptr);
  // The title is copied, not pointed to, so it can still be compared after the next compute.
  const std::string title = SunPicture(picture)->title;

  // The zone is typed into a combo box, which Field() cannot look up.
  if (field == u"ZoneBox") {
    ZoneBox(form)->setCurrentText(text);
  } else {
    Field(form, qPrintable(field))->setText(text);
  }
  Compute(form);
  // Counts from the start of the test, so it also shows that the good compute raised no message.
  QCOMPARE(boxes_->boxes().size(), std::size_t{1});
  QVERIFY2(boxes_->boxes().front().text.contains(inMessage),
           qPrintable(boxes_->boxes().front().text));
  QCOMPARE(MemoLines(form), before);
  QCOMPARE(SunPicture(picture)->title, title);
  // A picture window opened after the message shows the earlier result too.
  qobject_cast<QMdiSubWindow*>(picture->parentWidget())->close();
  // The closed window has to be really gone before showPicture() is asked again; otherwise the old
  // window might be met instead of a new one that takes its picture from the form.
  RunDeferredDeletes();
  picture = form->showPicture();
  QVERIFY(picture != nullptr && SunPicture(picture) != nullptr);
  QCOMPARE(SunPicture(picture)->title, title);
}

// A screen reader names each field by its label, and each control has a name of its own.
void SunWindowTest::everyControlIsNamedForAScreenReader() {
  TSunForm* form = OpenSunWindow(host_->area());
  for (QWidget* control : form->findChildren<QWidget*>()) {
    // Skips what Tab cannot reach, what has no object name, and the inner widgets Qt creates for
    // itself, whose names begin with "qt_".
    if ((control->focusPolicy() & Qt::TabFocus) == 0 || control->objectName().isEmpty() ||
        control->objectName().startsWith(u"qt_")) {
      continue;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible != nullptr);
    QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
  }
  // A label names a field to assistive tools through its buddy. The sample takes in one masked
  // field, so the second kind of page is covered as well.
  for (const char* name : {"DateEdit", "LatitudeEdit", "LongitudeMaskEdit", "AltitudeEdit"}) {
    bool labelled = false;
    for (QLabel* label : form->findChildren<QLabel*>()) {
      if (label->buddy() == Field(form, name)) labelled = true;
    }
    QVERIFY2(labelled, name);
  }
  bool zoneLabelled = false;
  for (QLabel* label : form->findChildren<QLabel*>()) {
    if (label->buddy() == ZoneBox(form)) zoneLabelled = true;
  }
  QVERIFY(zoneLabelled);
}

void SunWindowTest::thePictureWindowOpensAndFollows() {
  TSunForm* form = OpenSunWindow(host_->area());
  // Made without a parent, so the test owns the menu and must delete it. Before the first compute
  // the action is there but disabled, and asking the form directly opens nothing.
  std::unique_ptr<QMenu> menu(form->createResultMenu(nullptr));
  QVERIFY(!ShowPictureAction(menu.get())->isEnabled());
  QCOMPARE(menu->actions().back(), ShowPictureAction(menu.get()));
  QCOMPARE(form->showPicture(), nullptr);

  FillPrague(form);
  Compute(form);
  // Builds a fresh menu for the state after the compute, and frees the old one.
  menu.reset(form->createResultMenu(nullptr));
  QVERIFY(ShowPictureAction(menu.get())->isEnabled());
  ShowPictureAction(menu.get())->trigger();
  TPictureForm* picture = form->pictureWindow();
  QVERIFY(picture != nullptr);
  QCOMPARE(host_->area()->activeSubWindow()->widget(), picture);
  QCOMPARE(picture->windowTitle(), QStringLiteral("Obrázek: Slunce v daný den"));
  const velunor::charts::SunDatePicture* shown = SunPicture(picture);
  QVERIFY(shown != nullptr);
  QCOMPARE(shown->year.year, 2026);
  // Days are counted from zero: 30 November is day 334 of a common year, so 15 December is day
  // 349, at index 348.
  QCOMPARE(shown->year.dateIndex, std::size_t{348});
  QCOMPARE(shown->zone, std::string("Europe/Prague"));
  QVERIFY(!shown->day.events.empty());
  QCOMPARE(ToQt(shown->lines), MemoLines(form));

  // A later compute moves the picture on; asking again brings the same window forward.
  Field(form, "DateEdit")->setText(QStringLiteral("2027-06-21"));
  Compute(form);
  QCOMPARE(SunPicture(picture)->year.year, 2027);
  // The list is in order of creation, so its front is the calculation window. With that one
  // active, showPicture() must return the existing picture window, and the count of two shows that
  // no second one was made.
  host_->area()->setActiveSubWindow(host_->area()->subWindowList().front());
  QCOMPARE(form->showPicture(), picture);
  QCOMPARE(host_->area()->subWindowList().size(), 2);

  QCOMPARE(picture->renderImage(QSize(600, 500)).size(), QSize(600, 500));
}

// As in the other calculation windows, the lines and the picture of a compute go when the
// input kind changes: they belong to angles the fields no longer hold. The next compute brings
// both back.
void SunWindowTest::switchingTheInputKindClearsTheLinesAndThePicture() {
  TSunForm* form = OpenSunWindow(host_->area());
  FillPrague(form);
  Compute(form);
  TPictureForm* picture = form->showPicture();
  QVERIFY(SunPicture(picture) != nullptr);
  // The window opens in decimal, so this order makes each click a real change, once in each
  // direction. The picture window stays open throughout, showing a notice while it has no picture.
  // The compute at the end of each round types no angles: it works from those the change left, and
  // gives the next round something to clear.
  for (const char* button : {"MinSecButton", "DecimalButton"}) {
    Named<QRadioButton>(form, QLatin1String(button))->click();
    QVERIFY2(MemoLines(form).isEmpty(), button);
    QVERIFY2(SunPicture(picture) == nullptr, button);
    QVERIFY(!picture->view()->notice().isEmpty());
    QVERIFY(!form->hasResult());
    std::unique_ptr<QMenu> menu(form->createResultMenu(nullptr));
    QVERIFY(!ShowPictureAction(menu.get())->isEnabled());
    QCOMPARE(ZoneBox(form)->currentText(), QStringLiteral("Europe/Prague"));
    Compute(form);
    QVERIFY2(SunPicture(picture) != nullptr, button);
    QVERIFY(!MemoLines(form).isEmpty());
  }
}

// At the main window's default size the window opens whole inside the MDI area, also after
// Cascade, with its controls unclipped and no scroll bar.
void SunWindowTest::fitsTheAreaOfTheMainWindowAtItsDefaultSize() {
  auto* main = new velunor::ui::TMdiZaklForm;
  main->show();
  QVERIFY(QTest::qWaitForWindowExposed(main));
  QMdiArea* area = main->mdiArea();
  TSunForm* form = OpenSunWindow(area);
  area->cascadeSubWindows();
  QMdiSubWindow* frame = area->subWindowList().front();
  // Subwindows are children of the area's viewport, so the frame's geometry, title bar included,
  // can be compared with the viewport's rectangle directly.
  QVERIFY2(area->viewport()->rect().contains(frame->geometry()),
           qPrintable(QStringLiteral("%1x%2 in %3x%4")
                          .arg(frame->width())
                          .arg(frame->height())
                          .arg(area->viewport()->width())
                          .arg(area->viewport()->height())));
  const auto* scroll = Named<QScrollArea>(form, QStringLiteral("SunScrollBox"));
  // A visible scroll bar would mean that the contents are larger than the window.
  QVERIFY(!scroll->verticalScrollBar()->isVisible());
  QVERIFY(!scroll->horizontalScrollBar()->isVisible());
  main->close();
  RunDeferredDeletes();
}

void SunWindowTest::theMenuEntryFollowsTheReportsInAstronomy() {
  auto* main = new velunor::ui::TMdiZaklForm;
  main->show();
  const QList<QAction*> items = Named<QMenu>(main, QStringLiteral("Astronomy1"))->actions();
  QStringList names;
  for (const QAction* item : items) names << item->objectName();
  QCOMPARE(names, (QStringList{"Uridatum1", "Loxodroma1", "Soumrakovjevy1", "SlunceVDen1",
                               "PlavebniTrasa1"}));
  QAction* sun = items[3];
  QCOMPARE(sun->text(), QStringLiteral("Slunce v &daný den"));
  QVERIFY(sun->isEnabled());
  sun->trigger();
  QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
  QVERIFY(qobject_cast<TSunForm*>(main->mdiArea()->subWindowList().front()->widget()) != nullptr);
  main->close();
  RunDeferredDeletes();
}

// At the main window's default size, a day's lines all show in the opening window, none
// wrapped, and the times after the labels start at one place, while the lines keep their text.
void SunWindowTest::showsEveryLineWithItsTimesInAColumnAtTheOpeningSize() {
  auto* main = new velunor::ui::TMdiZaklForm;
  main->show();
  QVERIFY(QTest::qWaitForWindowExposed(main));
  TSunForm* form = OpenSunWindow(main->mdiArea());
  QVERIFY(main->mdiArea()->viewport()->rect().contains(form->subWindow()->geometry()));
  FillPrague(form);
  Compute(form);
  auto* memo = Named<velunor::ui::ResultMemo>(form, QStringLiteral("ResultMemo"));
  QCoreApplication::processEvents();
  const QStringList lines = MemoLines(form);
  QCOMPARE(lines, ReportLines(AngleNotation::kDecimal, PragueFields(AngleNotation::kDecimal)));
  QCOMPARE(lines.size(), 14);
  // Unscrolled, the last line ends inside the box.
  QCOMPARE(memo->verticalScrollBar()->value(), 0);
  QTextCursor end(memo->document()->lastBlock());
  QVERIFY2(memo->cursorRect(end).bottom() < memo->viewport()->height(),
           qPrintable(QStringLiteral("%1 in %2")
                          .arg(memo->cursorRect(end).bottom())
                          .arg(memo->viewport()->height())));
  std::vector<int> columns;
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    QVERIFY2(block.layout()->lineCount() <= 1, qPrintable(block.text()));
    const qsizetype colon = block.text().indexOf(QStringLiteral(": "));
    if (colon < 0) continue;
    qsizetype time = colon + 1;
    while (block.text()[time] == u' ') ++time;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + static_cast<int>(time));
    columns.push_back(memo->cursorRect(cursor).left());
  }
  QCOMPARE(columns.size(), std::size_t{12});
  for (const int column : columns) QVERIFY2(std::abs(column - columns.front()) <= 1, "times apart");
  main->close();
  RunDeferredDeletes();
}

// The window opens at the principal place of the system's zone and says so; another zone moves
// the position until the user gives one, and a change of input kind starts it afresh.
void SunWindowTest::startsAtTheZonesPrincipalPlaceUntilAPositionIsGiven() {
  const QByteArray oldZone = qgetenv("TZ");
  qputenv("TZ", "Europe/Prague");
  TSunForm* form = OpenSunWindow(host_->area());
  if (oldZone.isNull()) {
    qunsetenv("TZ");
  } else {
    qputenv("TZ", oldZone);
  }
  auto* note = Named<QLabel>(form, QStringLiteral("PlaceNote"));
  QCOMPARE(ZoneBox(form)->currentText(), QStringLiteral("Europe/Prague"));
  QCOMPARE(Field(form, "LatitudeEdit")->text(), QStringLiteral("50.0833"));
  QCOMPARE(Field(form, "LongitudeEdit")->text(), QStringLiteral("14.4333"));
  QCOMPARE(Named<MaskEdit>(form, QStringLiteral("LatitudeMaskEdit"))->maskedText(),
           QStringLiteral(" +050* 05' 00\""));
  QVERIFY(note->isVisibleTo(form));
  QVERIFY2(note->text().contains(QStringLiteral("Europe/Prague")), qPrintable(note->text()));

  const velunor::ZonePlaceTexts tokyo =
      velunor::PlaceTexts(*velunor::ZonePlaces::System().find("Asia/Tokyo"));
  ZoneBox(form)->setCurrentText(QStringLiteral("Asia/Tokyo"));
  QCOMPARE(Field(form, "LatitudeEdit")->text(), QString::fromStdString(tokyo.decimalLatitude));
  QCOMPARE(Field(form, "LongitudeEdit")->text(), QString::fromStdString(tokyo.decimalLongitude));
  QVERIFY(note->text().contains(QStringLiteral("Asia/Tokyo")));
  // A zone the database gives no place leaves the position and says nothing.
  ZoneBox(form)->setCurrentText(QStringLiteral("UTC"));
  QCOMPARE(Field(form, "LatitudeEdit")->text(), QString::fromStdString(tokyo.decimalLatitude));
  QVERIFY(!note->isVisibleTo(form));

  // Typed by the user, the position stays with any zone.
  ZoneBox(form)->setCurrentText(QStringLiteral("Europe/Prague"));
  Field(form, "LongitudeEdit")->setFocus();
  Field(form, "LongitudeEdit")->selectAll();
  QTest::keyClicks(Field(form, "LongitudeEdit"), QStringLiteral("15"));
  QVERIFY(!note->isVisibleTo(form));
  ZoneBox(form)->setCurrentText(QStringLiteral("Asia/Tokyo"));
  QCOMPARE(Field(form, "LatitudeEdit")->text(), QStringLiteral("50.0833"));
  QCOMPARE(Field(form, "LongitudeEdit")->text(), QStringLiteral("15"));
  Compute(form);
  QVERIFY(MemoLines(form).size() > 1);
  QVERIFY2(MemoLines(form)[1].contains(QStringLiteral("šířka 50.0833*, délka 15.0000*")),
           qPrintable(MemoLines(form)[1]));

  // A new input kind starts the position afresh, at the zone's place.
  Named<QRadioButton>(form, QStringLiteral("MinSecButton"))->click();
  QCOMPARE(Named<MaskEdit>(form, QStringLiteral("LatitudeMaskEdit"))->maskedText(),
           QString::fromStdString(tokyo.maskedLatitude));
  QVERIFY(note->isVisibleTo(form));
  ZoneBox(form)->setCurrentText(QStringLiteral("Europe/Prague"));
  QCOMPARE(Named<MaskEdit>(form, QStringLiteral("LongitudeMaskEdit"))->maskedText(),
           QStringLiteral(" +014* 26' 00\""));
}

// Typing the start of a zone's name offers the rest inline; one Enter takes it and computes.
void SunWindowTest::oneEnterInTheZoneBoxComputes() {
  TSunForm* form = OpenSunWindow(host_->area());
  FillPrague(form);
  ZoneBox(form)->setCurrentText(QString());
  ZoneBox(form)->setFocus();
  QTest::keyClicks(ZoneBox(form), QStringLiteral("Europe/Prag"));
  QCOMPARE(ZoneBox(form)->currentText(), QStringLiteral("Europe/Prague"));
  QVERIFY(MemoLines(form).isEmpty());
  QTest::keyClick(ZoneBox(form), Qt::Key_Return);
  QCOMPARE(ZoneBox(form)->currentText(), QStringLiteral("Europe/Prague"));
  QCOMPARE(MemoLines(form),
           ReportLines(AngleNotation::kDecimal, PragueFields(AngleNotation::kDecimal)));
  // With nothing offered, Enter computes as ever, once.
  Field(form, "DateEdit")->setText(QStringLiteral("2027-06-21"));
  ZoneBox(form)->setFocus();
  QTest::keyClick(ZoneBox(form), Qt::Key_Return);
  QVERIFY(MemoLines(form).at(1).contains(QStringLiteral("2027-06-21")));
  QVERIFY(boxes_->boxes().empty());
}

// The window's message sends the user to the zone box's list; the command line's names the
// command that lists the zones.
void SunWindowTest::theUnknownZoneMessagePointsAtTheList() {
  TSunForm* form = OpenSunWindow(host_->area());
  FillPrague(form);
  ZoneBox(form)->setCurrentText(QStringLiteral("Mars/Olympus"));
  Compute(form);
  QCOMPARE(boxes_->boxes().size(), std::size_t{1});
  QCOMPARE(boxes_->boxes().front().text,
           QStringLiteral(" Neznámé časové pásmo: \"Mars/Olympus\" (vyberte název ze seznamu "
                          "pásem, jako Europe/Prague; nebo zadejte posun jako +01:00, nebo UTC) "));
}

// Through the accessibility layer, the zone box and its text field are both named by the
// label, whatever zone the box holds.
void SunWindowTest::theZoneBoxIsNamedByItsLabel() {
  TSunForm* form = OpenSunWindow(host_->area());
  for (const QString& zone : {QStringLiteral("Etc/UTC"), QStringLiteral("Europe/Prague")}) {
    ZoneBox(form)->setCurrentText(zone);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(ZoneBox(form));
    QVERIFY(box != nullptr);
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Časové pásmo"));
    QCOMPARE(box->text(QAccessible::Value), zone);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(ZoneBox(form)->lineEdit());
    QVERIFY(field != nullptr);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Časové pásmo"));
    QCOMPARE(box->indexOfChild(field) >= 0, true);
  }
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(SunWindowTest)
#include "sun_window_test.moc"
