// The calculation window, driven through its real controls inside a stand-in MDI frame.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>

#include "calc/fp_errors.h"
#include "calcwindow/astr_form.h"
#include "calcwindow/clock.h"
#include "platform/application.h"
#include "platform/mask_edit.h"
#include "platform/result_memo.h"
#include "ui_test_support.h"

using velunor::ui::AstrMode;
using velunor::ui::InputKind;
using velunor::ui::MaskEdit;
using velunor::ui::MessageBoxKind;
using velunor::ui::OpenAstrWindow;
using velunor::ui::TAstrForm1;
using velunor::ui::testing::AddEveryWindowKindRows;
using velunor::ui::testing::CalcWindowHost;
using velunor::ui::testing::Named;
using velunor::ui::testing::OpenWindowOfRow;
using velunor::ui::testing::RecordedMessageBoxes;
using velunor::ui::testing::ReportLines;
using velunor::ui::testing::RunDeferredDeletes;

// The _data functions store AstrMode values in test tables, and addColumn and QFETCH need a
// metatype for that. The macro specializes a Qt template, so it has to stand outside every
// namespace.
Q_DECLARE_METATYPE(velunor::ui::AstrMode)

namespace {

// An untouched masked field. Position 0 is a blank and position 1 the sign, followed by three
// digits of degrees, two of minutes and two of seconds: 50 degrees 5 minutes 30 seconds reads "
// +050* 05' 30\"".
const QString kMaskedDefault = QStringLiteral(" +000* 00' 00\"");

// Numbers follow the object names, not the order of meaning. In the weekday window field 1 is the
// year, field 4 the month and field 3 the day.
QLineEdit* Edit(TAstrForm1* form, int field) {
  return Named<QLineEdit>(form, QStringLiteral("Edit%1").arg(field));
}

MaskEdit* Masked(TAstrForm1* form, int field) {
  return Named<MaskEdit>(form, QStringLiteral("MaskEdit%1").arg(field));
}

// An empty box gives an empty list, while a box holding one blank line gives a list with one empty
// string. The tests rely on that difference.
QStringList MemoLines(TAstrForm1* form) {
  return Named<velunor::ui::ResultMemo>(form, "Memo1")->lines();
}

// A field as a user fills it: focus, select everything, type.
void TypeInto(QLineEdit* field, const QString& text) {
  // The old text has to go first, since the fields open with a content such as "0". With the field
  // emptied, "50.1" arrives as exactly "50.1".
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  field->home(false);
  QTest::keyClicks(field, text);
}

// Types over the mask from the sign at position 1; the field itself steps over the fixed
// characters. "+0500530" therefore turns the default into " +050* 05' 30\"", and a shorter text
// such as "-074" leaves the remaining digits at zero. The cursor is placed after the focus,
// because gaining focus can move it.
void TypeIntoMasked(MaskEdit* field, const QString& typed) {
  field->setFocus();
  field->setCursorPosition(1);
  QTest::keyClicks(field, typed);
}

// Visible, and not hidden by an ancestor inside the form.
bool Shown(QWidget* widget) { return widget->isVisibleTo(widget->window()); }

// The box the window's controls scroll in (the result box is a scroll area of another kind).
QScrollArea* ScrollBoxOf(TAstrForm1* form) { return Named<QScrollArea>(form, QString()); }

// The part of `control` that the window shows, in the form's coordinates.
QRect ShownPart(TAstrForm1* form, QWidget* control) {
  // The viewport is used rather than the scroll area, so a part covered by a scroll bar does not
  // count as shown. Both rectangles are mapped to the form before they are intersected. A button
  // with only its top 10 rows in sight gives a rectangle 10 high, and one wholly out of sight
  // gives an empty one.
  const QWidget* view = ScrollBoxOf(form)->viewport();
  return QRect(view->mapTo(form, QPoint(0, 0)), view->size())
      .intersected(QRect(control->mapTo(form, QPoint(0, 0)), control->size()));
}

}  // namespace

// Each test opens its window with OpenAstrWindow() in the MDI area of a fresh host, works the
// controls by object name and checks fields, result box, focus and recorded message boxes. QtTest
// finds the tests as private slots, and a slot ending in _data fills the table for the test of the
// same name, which then runs once for each row.
class CalcWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init() and cleanup() by name around each test and each row of a table, so no
  // window or recorded box carries over from one row to the next.
  void init();
  void cleanup();

  void opensAsASubwindowOfTheOuterSize_data();
  void opensAsASubwindowOfTheOuterSize();
  void loxodromeWindowKeepsTheFormsLabelsAndGrid();
  void twilightWindowMovesAndRelabelsItsControls();
  void weekdayWindowOpensWithTodayComputed();
  void controlsFitWithoutOverlapping_data();
  void controlsFitWithoutOverlapping();
  void labelsKeepTheirGapInTheFormFont_data();
  void labelsKeepTheirGapInTheFormFont();
  void twilightLinesStayUnwrapped();
  void switchingTheInputKindResetsFieldsAndResults();
  void clickingTheCheckedRadioButtonChangesNothing();
  void computesThroughTheRealControls_data();
  void computesThroughTheRealControls();
  void weekdayMessagesGoToThePlainMessageBox();
  void reportErrorGoesToTheDefaultHandlerAndTheWindowStaysUsable();
  void tabCyclesThroughTheWindowsControls();
  void tabIntoTheInputKindStopsAtTheCheckedButton();
  void enterComputesAndEscapeCloses();
  void escapeInAChangedMaskedFieldOnlyRestoresIt();
  void enterAndEscapeStayInTheResultBox();
  void closeButtonDestroysTheWindowAndANewOneStartsAfresh();
  void twoWindowsOfOneModeAreIndependent();
  void unknownModeLeavesAnUnconfiguredWindow();
  void openingWithoutAnAreaIsAClearError();
  void fullSizeShowsEveryControlWithoutScrollBars_data();
  void fullSizeShowsEveryControlWithoutScrollBars();
  void smallWindowScrollsToEachControlTabReaches_data();
  void smallWindowScrollsToEachControlTabReaches();
  void clickOnAControlPartlyInSightLeavesTheViewWhereItIs();

 private:
  // Owns the main window and, through it, the subwindows a test leaves open.
  std::unique_ptr<CalcWindowHost> host_;
  // Has to be alive while any window can raise a message, since a real box would wait for a user
  // and stall the run.
  std::unique_ptr<RecordedMessageBoxes> boxes_;
};

// The recorder comes first, so that messages are already caught when the host and its windows come
// up.
void CalcWindowTest::init() {
  boxes_ = std::make_unique<RecordedMessageBoxes>();
  host_ = std::make_unique<CalcWindowHost>();
}

// Takes things down in the reverse order of init(). Windows go first, then the deletes that closed
// subwindows left pending, and the recorder last, so that a message raised during teardown is
// still caught.
void CalcWindowTest::cleanup() {
  host_.reset();
  RunDeferredDeletes();
  boxes_.reset();
}

// The blanks at both ends belong to the captions and are compared as well.
// fullSizeShowsEveryControlWithoutScrollBars() reuses these rows and reads only the mode.
void CalcWindowTest::opensAsASubwindowOfTheOuterSize_data() {
  QTest::addColumn<AstrMode>("mode");
  QTest::addColumn<QString>("caption");
  QTest::newRow("loxodrome") << AstrMode::amLoxodrome << " Vypočet loxodromy a ortodromy ";
  QTest::newRow("twilight") << AstrMode::amTwilight << " Soumrakové jevy ";
  QTest::newRow("weekday") << AstrMode::amWeekday << " Určeni dne v tydnu ";
}

void CalcWindowTest::opensAsASubwindowOfTheOuterSize() {
  QFETCH(AstrMode, mode);
  QFETCH(QString, caption);
  TAstrForm1* form = OpenAstrWindow(host_->area(), mode);

  QCOMPARE(form->Mode(), mode);
  QCOMPARE(host_->area()->subWindowList().size(), 1);
  QMdiSubWindow* frame = host_->area()->subWindowList().front();
  QCOMPARE(frame->widget(), form);
  QCOMPARE(frame->windowTitle(), caption);
  // This is the size of the subwindow with its title bar and borders; the form inside is smaller.
  QCOMPARE(frame->size(), QSize(362, 340));
  QVERIFY(frame->isVisible());
  QCOMPARE(form->inputKind(), InputKind::ikDecimal);
  QCOMPARE(Named<QTabWidget>(form, "PageControl1")->currentWidget(),
           Named<QWidget>(form, "TabSheet3"));
  // With the tab bar hidden, a user changes the page through the radio buttons.
  QVERIFY(!Named<QTabWidget>(form, "PageControl1")->tabBar()->isVisible());
  // The form's placeholder line is gone.
  QVERIFY(!Named<QPlainTextEdit>(form, "Memo1")->toPlainText().contains(u"Memo1"));
  QVERIFY(boxes_->boxes().empty());
}

void CalcWindowTest::loxodromeWindowKeepsTheFormsLabelsAndGrid() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  struct Expected {
    const char* name;
    const char* text;
    int left;
  };
  // Left edges count from the parent page, so a label compares only with fields of its own page.
  // On the decimal page "šířku :" at 46 stands before the field at 78; on the masked page it is at
  // 30, before the field at 64.
  const Expected labels[] = {
      {"Label7", "Zadej zeměpisnou", 8}, {"Label13", "(1.)", 8},
      {"Label8", "šířku :", 30},         {"Label9", "délku :", 30},
      {"Label14", "(2.)", 160},          {"Label12", "šířku :", 184},
      {"Label11", "délku :", 184},       {"Label5", "Zadej zeměpisnou", 8},
      {"Label15", "(1.)", 16},           {"Label1", "šířku :", 46},
      {"Label2", "délku :", 46},         {"Label16", "(2.)", 152},
      {"Label3", "šířku :", 182},        {"Label4", "délku :", 182},
  };
  for (const Expected& label : labels) {
    QLabel* control = Named<QLabel>(form, label.name);
    QCOMPARE(control->text(), QString::fromUtf8(label.text));
    QCOMPARE(control->x(), label.left);
  }
  const int maskedLefts[] = {64, 64, 216, 216};
  const int plainLefts[] = {78, 78, 214, 214};
  // Both pages are checked although only the decimal one is in front: position, width and text of
  // a masked field can be read while its page is hidden. Being shown is asked of the plain fields
  // alone.
  for (int field = 1; field <= 4; ++field) {
    QCOMPARE(Masked(form, field)->x(), maskedLefts[field - 1]);
    QCOMPARE(Masked(form, field)->width(), 73);
    QCOMPARE(Masked(form, field)->maskedText(), kMaskedDefault);
    QCOMPARE(Edit(form, field)->x(), plainLefts[field - 1]);
    QCOMPARE(Edit(form, field)->width(), 51);
    QCOMPARE(Edit(form, field)->text(), QStringLiteral("0"));
    QVERIFY(Shown(Edit(form, field)));
  }
  // Rows: field 1 and 3 above, 2 and 4 below; each label level with its field.
  QCOMPARE(Edit(form, 1)->y(), 32);
  // The rows are 24 pixels apart, 32 and 56, and the masked page uses the same lower row.
  QCOMPARE(Edit(form, 2)->y(), 56);
  QCOMPARE(Masked(form, 4)->y(), 56);
  QVERIFY(Shown(Named<QGroupBox>(form, "GroupBox1")));
  QVERIFY(MemoLines(form).isEmpty());
}

void CalcWindowTest::twilightWindowMovesAndRelabelsItsControls() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  struct Expected {
    const char* name;
    const char* text;
    int left;
  };
  // The blanks inside and around these texts are part of the layout, so they are compared exactly.
  // The first four labels go with the plain fields, the other four with the masked ones.
  const Expected labels[] = {
      {"Label5", " Zadej: ", 8},          {"Label1", " Zem.   šířku :", 16},
      {"Label2", " Deklinaci Sl. :", 16}, {"Label3", " Oproti h :", 167},
      {"Label7", " Zadej: ", 8},          {"Label8", " Zem.   šířku :", 0},
      {"Label9", " Deklinaci Sl. :", 0},  {"Label12", " Oproti h :", 169},
  };
  for (const Expected& label : labels) {
    QLabel* control = Named<QLabel>(form, label.name);
    QCOMPARE(control->text(), QString::fromUtf8(label.text));
    QCOMPARE(control->x(), label.left);
  }
  QCOMPARE(Edit(form, 1)->x(), 80);
  QCOMPARE(Edit(form, 2)->x(), 80);
  QCOMPARE(Edit(form, 3)->x(), 214);
  QCOMPARE(Masked(form, 1)->x(), 70);
  QCOMPARE(Masked(form, 2)->x(), 70);
  QCOMPARE(Masked(form, 3)->x(), 216);
  for (const char* hidden :
       {"Label4", "Edit4", "Label15", "Label16", "MaskEdit4", "Label11", "Label13", "Label14"}) {
    QVERIFY2(!Shown(Named<QWidget>(form, hidden)), hidden);
  }
  QCOMPARE(Edit(form, 1)->text(), QStringLiteral("0"));
  QCOMPARE(Edit(form, 2)->text(), QStringLiteral("0"));
  QCOMPARE(Edit(form, 3)->text(), QStringLiteral("-0.85"));
  // The same default as -0.85 in the plain field: 0.85 * 60 = 51 minutes. The degrees are zero, so
  // the minus sign has to survive in its own position and cannot be derived from the degrees.
  QCOMPARE(Masked(form, 3)->maskedText(), QStringLiteral(" -000* 51' 00\""));
  QCOMPARE(Masked(form, 1)->maskedText(), kMaskedDefault);
  QVERIFY(MemoLines(form).isEmpty());
}

void CalcWindowTest::weekdayWindowOpensWithTodayComputed() {
  // 9 July 2024 was a Tuesday; month and day swapped would give a Saturday.
  const velunor::ui::ScopedToday today({2024, 7, 9});
  // The date has to be fixed before this call, because opening the window already fills the fields
  // and computes. The guard is a named variable so that it lasts until the test ends.
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amWeekday);

  QCOMPARE(Edit(form, 1)->text(), QStringLiteral("2024"));
  QCOMPARE(Edit(form, 4)->text(), QStringLiteral("7"));
  QCOMPARE(Edit(form, 3)->text(), QStringLiteral("9"));
  // ReportLines() takes year, month, day, whereas the window keeps them in fields 1, 4 and 3.
  QCOMPARE(MemoLines(form),
           ReportLines(AstrMode::amWeekday, InputKind::ikDecimal, {"2024", "7", "9"}, {}));
  // The comparison above would also pass if window and report agreed on a wrong day, so the Czech
  // word for Tuesday is looked for on its own.
  QVERIFY(MemoLines(form).join(u'|').contains(QStringLiteral("úterý")));

  QCOMPARE(Named<QLabel>(form, "Label1")->text(), QStringLiteral(" rok  :"));
  QCOMPARE(Named<QLabel>(form, "Label3")->text(), QStringLiteral(" den  :"));
  QCOMPARE(Named<QLabel>(form, "Label4")->text(), QStringLiteral(" měsíc:"));
  for (const char* hidden :
       {"GroupBox1", "RadioButton1", "RadioButton2", "Label2", "Edit2", "Label15", "Label16"}) {
    QVERIFY2(!Shown(Named<QWidget>(form, hidden)), hidden);
  }
  QVERIFY(Shown(Edit(form, 4)));
  QCOMPARE(form->inputKind(), InputKind::ikDecimal);
  // The masked page keeps the form's labels.
  QCOMPARE(Named<QLabel>(form, "Label8")->text(), QStringLiteral("šířku :"));
  QVERIFY(boxes_->boxes().empty());
}

// Supplies the columns mode and minSec, which labelsKeepTheirGapInTheFormFont() fetches from the
// same rows.
void CalcWindowTest::controlsFitWithoutOverlapping_data() { AddEveryWindowKindRows(); }

void CalcWindowTest::controlsFitWithoutOverlapping() {
  TAstrForm1* form = OpenWindowOfRow(host_->area());
  const AstrMode mode = form->Mode();
  if (mode == AstrMode::amTwilight) {
    // The longest texts the fields hold in this mode.
    Masked(form, 3)->setMaskedText(QStringLiteral(" -000* 51' 00\""));
    Edit(form, 3)->setText(QStringLiteral("-0.85"));
  }
  // Geometry and scrolling are only measured once the window is on screen and laid out.
  QVERIFY(QTest::qWaitForWindowExposed(form));

  auto* page = Named<QTabWidget>(form, "PageControl1")->currentWidget();
  QList<QWidget*> controls;
  // geometry() is relative to the parent, so only direct children can be compared with the page
  // and with each other.
  for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isVisibleTo(page)) controls << control;
  }
  // Guards against an empty or wrong page, for which the loops below would pass without checking
  // anything.
  QVERIFY(controls.size() >= 6);
  for (QWidget* control : controls) {
    const QByteArray name = control->objectName().toUtf8();
    QVERIFY2(page->rect().contains(control->geometry()), name);
    if (auto* label = qobject_cast<QLabel*>(control)) {
      const QRect ink = label->fontMetrics().boundingRect(label->text());
      // Pixel columns run from 0 to width - 1, so a label 51 wide can hold ink up to column 50. A
      // negative left edge means that a glyph reaches out in front of the label.
      QVERIFY2(ink.left() >= 0 && ink.right() < label->width(), name);
      QVERIFY2(label->height() >= label->fontMetrics().height(), name);
    }
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
      // A text wider than the field scrolls when the cursor goes to its end, and the cursor
      // then travels less than the text's width.
      const auto cursorX = [field] {
        return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
      };
      field->home(false);
      const int start = cursorX();
      field->end(false);
      const int travel = cursorX() - start;
      field->home(false);
      // For example, a text 60 pixels wide in a field with room for 47 moves the cursor by about
      // 47, which is less than 60, and the check fails.
      QVERIFY2(travel >= field->fontMetrics().horizontalAdvance(field->displayText()), name);
    }
    // A rectangle intersects itself, so the control is left out of its own comparison. Every pair
    // is met twice, which costs nothing but time.
    for (QWidget* other : controls) {
      if (other != control) {
        QVERIFY2(!control->geometry().intersects(other->geometry()),
                 name + " overlaps " + other->objectName().toUtf8());
      }
    }
  }

  // Below the input pages.
  QList<QWidget*> parts{Named<QWidget>(form, "Panel1"), Named<QWidget>(form, "Label6"),
                        Named<QWidget>(form, "Memo1"), Named<QWidget>(form, "BitBtn1"),
                        Named<QWidget>(form, "BitBtn2")};
  // The weekday window hides the choice of input kind, so the box takes no part in the layout
  // there.
  if (mode != AstrMode::amWeekday) parts << Named<QWidget>(form, "GroupBox1");
  for (QWidget* part : parts) {
    const QByteArray name = part->objectName().toUtf8();
    QVERIFY2(form->rect().contains(part->geometry()), name);
    // Below its minimum size hint a control has no room for its own caption or frame.
    QVERIFY2(part->width() >= part->minimumSizeHint().width(), name);
    QVERIFY2(part->height() >= part->minimumSizeHint().height(), name);
    for (QWidget* other : parts) {
      if (other != part) QVERIFY2(!part->geometry().intersects(other->geometry()), name);
    }
  }
  // The radio buttons sit inside GroupBox1 and so are not among the parts above; narrower than the
  // hint, their captions would be cut.
  for (const char* radio : {"RadioButton1", "RadioButton2"}) {
    QVERIFY(Named<QWidget>(form, radio)->width() >=
            Named<QWidget>(form, radio)->sizeHint().width());
  }
}

void CalcWindowTest::labelsKeepTheirGapInTheFormFont_data() {
  controlsFitWithoutOverlapping_data();
}

void CalcWindowTest::labelsKeepTheirGapInTheFormFont() {
  QFETCH(AstrMode, mode);
  QFETCH(bool, minSec);
  TAstrForm1* form = OpenAstrWindow(host_->area(), mode);
  // The face the gaps were measured with is installed, at 8 points of 96 dpi.
  QVERIFY2(QFontInfo(form->font()).family().startsWith(u"Nimbus Sans Narrow"),
           qPrintable(QFontInfo(form->font()).family()));
  // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11. With another size the gaps
  // below would say nothing about the intended look.
  QCOMPARE(QFontInfo(form->font()).pixelSize(), 11);
  // Brings the masked page to the front before the current page is looked up.
  if (minSec) QTest::mouseClick(Named<QRadioButton>(form, "RadioButton1"), Qt::LeftButton);

  QWidget* page = Named<QTabWidget>(form, "PageControl1")->currentWidget();
  int labels = 0;
  for (QLabel* label : page->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(page)) continue;
    ++labels;
    QCOMPARE(label->font(), form->font());
    // The next control to the right in the label's row, a field or the next label.
    int gap = page->width() - label->geometry().right() - 1;
    // Starts from the distance to the page's right edge and shrinks it to the nearest neighbour.
    // Controls that begin further left are skipped.
    for (QWidget* other : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == label || !other->isVisibleTo(page) || other->x() < label->x()) continue;
      // Only controls sharing at least one pixel row with the label count as beside it; those
      // wholly above or below are passed over.
      if (other->y() > label->geometry().bottom() || other->geometry().bottom() < label->y()) {
        continue;
      }
      // right() is the last column inside the label, hence the extra 1: a label at 16 with width
      // 30 ends in column 45, and a field at 48 leaves 48 - 45 - 1 = 2 pixels, just enough. An
      // overlap gives a negative gap and fails too.
      gap = std::min(gap, other->x() - label->geometry().right() - 1);
    }
    QVERIFY2(gap >= 2, qPrintable(QStringLiteral("%1 \"%2\" is %3 px from the control beside it")
                                      .arg(label->objectName(), label->text())
                                      .arg(gap)));
  }
  QVERIFY(labels >= 4);
}

void CalcWindowTest::twilightLinesStayUnwrapped() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  QVERIFY(QTest::qWaitForWindowExposed(form));
  auto* memo = Named<QPlainTextEdit>(form, "Memo1");
  // The widest lines come with two-digit hours, minus signs and the longest texts.
  const QStringList inputs[] = {{"50", "20", "-0.85"},   {"-65", "-23.44", "-0.85"},
                                {"10", "-5", "-18"},     {"60", "23.44", "-0.85"},
                                {"89", "-23", "-17"},    {"-45", "12", "5"},
                                {"-89", "23.44", "-18"}, {"0", "0", "0"}};
  for (const QStringList& input : inputs) {
    // Setting the text directly is enough here, since the layout of the results is under test and
    // not the typing.
    for (int field = 1; field <= 3; ++field) Edit(form, field)->setText(input[field - 1]);
    QTest::mouseClick(Named<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(MemoLines(form).size(), 7);
    // A block is one line of the text as added; wrapping does not create blocks but raises the
    // block's lineCount(). One layout line per block therefore means nothing was wrapped. This
    // depends on the box having its real width, hence the wait for exposure.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
      QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text()));
    }
  }
}

void CalcWindowTest::switchingTheInputKindResetsFieldsAndResults() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  auto* pages = Named<QTabWidget>(form, "PageControl1");
  Edit(form, 1)->setText(QStringLiteral("50"));
  QTest::mouseClick(Named<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
  QVERIFY(!MemoLines(form).isEmpty());

  // Field 3 held -51 minutes before the switch and must now show plain zeros: switching resets to
  // the general default, not to the one the twilight window opened with.
  QTest::mouseClick(Named<QRadioButton>(form, "RadioButton1"), Qt::LeftButton);
  QCOMPARE(form->inputKind(), InputKind::ikMinSec);
  QCOMPARE(pages->currentWidget(), Named<QWidget>(form, "TabSheet1"));
  for (int field = 1; field <= 3; ++field)
    QCOMPARE(Masked(form, field)->maskedText(), kMaskedDefault);
  QVERIFY(MemoLines(form).isEmpty());

  QTest::mouseClick(Named<QRadioButton>(form, "RadioButton2"), Qt::LeftButton);
  QCOMPARE(form->inputKind(), InputKind::ikDecimal);
  QCOMPARE(pages->currentWidget(), Named<QWidget>(form, "TabSheet3"));
  // The twilight defaults are gone for good.
  for (int field = 1; field <= 3; ++field) QCOMPARE(Edit(form, field)->text(), "0");
  // Checking by the program counts as well.
  Edit(form, 1)->setText(QStringLiteral("12"));
  // setChecked() emits toggled() but not clicked(), so the window has to follow the checked state
  // rather than the mouse. The plain field is then read on the page that has just gone to the
  // back, which shows that it was reset as well.
  Named<QRadioButton>(form, "RadioButton1")->setChecked(true);
  QCOMPARE(pages->currentWidget(), Named<QWidget>(form, "TabSheet1"));
  QCOMPARE(Edit(form, 1)->text(), QStringLiteral("0"));
}

void CalcWindowTest::clickingTheCheckedRadioButtonChangesNothing() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  Edit(form, 1)->setText(QStringLiteral("50"));
  Edit(form, 3)->setText(QStringLiteral("40"));
  QTest::mouseClick(Named<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
  // Kept as a snapshot. A reset would set the fields to "0" and empty the result box, so unchanged
  // values prove that none took place.
  const QStringList lines = MemoLines(form);
  QVERIFY(!lines.isEmpty());

  QTest::mouseClick(Named<QRadioButton>(form, "RadioButton2"), Qt::LeftButton);
  QCOMPARE(Edit(form, 1)->text(), QStringLiteral("50"));
  QCOMPARE(Edit(form, 3)->text(), QStringLiteral("40"));
  QCOMPARE(MemoLines(form), lines);
}

void CalcWindowTest::computesThroughTheRealControls_data() {
  QTest::addColumn<AstrMode>("mode");
  QTest::addColumn<bool>("minSec");
  QTest::addColumn<QStringList>("typed");  // what the user types into field 1, 2, 3, (4)
  QTest::addColumn<QStringList>("texts");  // what the fields then hold
  QTest::newRow("loxodrome, decimal")
      << AstrMode::amLoxodrome << false << QStringList{"50.1", "14.4", "40.7", "-74"}
      << QStringList{"50.1", "14.4", "40.7", "-74"};
  QTest::newRow("loxodrome, minutes and seconds")
      << AstrMode::amLoxodrome << true << QStringList{"+0500530", "+0142500", "+040423", "-074"}
      << QStringList{" +050* 05' 30\"", " +014* 25' 00\"", " +040* 42' 30\"", " -074* 00' 00\""};
  QTest::newRow("twilight, decimal")
      << AstrMode::amTwilight << false << QStringList{"50", "20", "-0.85"}
      << QStringList{"50", "20", "-0.85"};
  // Short entries show how digits fill the mask from the left: "+0203" gives degrees 020 and a 3
  // in the tens of minutes, so 20 degrees 30 minutes, and "-00051" gives minus 51 minutes.
  QTest::newRow("twilight, minutes and seconds")
      << AstrMode::amTwilight << true << QStringList{"+050", "+0203", "-00051"}
      << QStringList{" +050* 00' 00\"", " +020* 30' 00\"", " -000* 51' 00\""};
  // The texts are in field order, so this is year 2000, field 2 left alone, day 29, month 2. The
  // date exists because 2000 is divisible by 400 and thus a leap year.
  QTest::newRow("weekday") << AstrMode::amWeekday << false << QStringList{"2000", "", "29", "2"}
                           << QStringList{"2000", "0", "29", "2"};
}

// Types like a user, checks what each field made of the keys, then compares the result box with
// the lines ReportLines() gives for the same texts.
void CalcWindowTest::computesThroughTheRealControls() {
  QFETCH(AstrMode, mode);
  QFETCH(bool, minSec);
  QFETCH(QStringList, typed);
  QFETCH(QStringList, texts);
  TAstrForm1* form = OpenAstrWindow(host_->area(), mode);
  if (minSec) QTest::mouseClick(Named<QRadioButton>(form, "RadioButton1"), Qt::LeftButton);

  for (int field = 1; field <= typed.size(); ++field) {
    const QString& text = typed[field - 1];
    // An empty entry stands for a field that is not touched, like the hidden field 2 of the
    // weekday window.
    if (text.isEmpty()) continue;
    if (minSec) {
      TypeIntoMasked(Masked(form, field), text);
      QCOMPARE(Masked(form, field)->maskedText(), texts[field - 1]);
    } else {
      TypeInto(Edit(form, field), text);
      QCOMPARE(Edit(form, field)->text(), texts[field - 1]);
    }
  }
  QTest::mouseClick(Named<QPushButton>(form, "BitBtn1"), Qt::LeftButton);

  // The window hands exactly its field texts to the report of its mode.
  const InputKind kind = minSec ? InputKind::ikMinSec : InputKind::ikDecimal;
  std::vector<std::string> plain;
  std::vector<std::string> masked;
  // Texts of both pages are collected whatever the input kind; kind tells the report which set
  // applies.
  for (int field = 1; field <= 4; ++field) {
    plain.push_back(Edit(form, field)->text().toStdString());
    masked.push_back(Masked(form, field)->maskedText().toStdString());
  }
  // The report expects year, month, day, while fields 1 to 4 would give year, unused, day, month.
  if (mode == AstrMode::amWeekday) plain = {"2000", "2", "29"};
  const QStringList expected = ReportLines(mode, kind, plain, masked);
  // Without this, two empty results would compare equal and the test would prove nothing.
  QVERIFY(expected.size() >= 2);
  QCOMPARE(MemoLines(form), expected);
  QVERIFY(boxes_->boxes().empty());
}

void CalcWindowTest::weekdayMessagesGoToThePlainMessageBox() {
  // Fixes month and day as well, so the date tried below is 1 January 1583 on whatever day the
  // test runs.
  const velunor::ui::ScopedToday today({2000, 1, 1});
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amWeekday);
  const QStringList before = MemoLines(form);
  QVERIFY(!before.isEmpty());

  Edit(form, 1)->setText(QStringLiteral("1583"));
  QTest::mouseClick(Named<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
  QCOMPARE(boxes_->boxes().size(), 1u);
  QCOMPARE(boxes_->boxes()[0].kind, MessageBoxKind::kPlain);
  QCOMPARE(boxes_->boxes()[0].text, QStringLiteral(" Nebyl ještě zaveden řehořský kalendář "));
  // The refused date leaves the result box as it was, still holding the lines computed on opening.
  QCOMPARE(MemoLines(form), before);
}

void CalcWindowTest::reportErrorGoesToTheDefaultHandlerAndTheWindowStaysUsable() {
  velunor::ui::Application::instance()->setTitle(QStringLiteral("Velunor"));
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  // A latitude beyond the stored real range fails after the report's first (empty) line.
  Edit(form, 1)->setText(QStringLiteral("1e40"));
  Edit(form, 2)->setText(QStringLiteral("20"));

  QTest::mouseClick(Named<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
  QCOMPARE(boxes_->boxes().size(), 1u);
  QCOMPARE(boxes_->boxes()[0].kind, MessageBoxKind::kError);
  QCOMPARE(boxes_->boxes()[0].caption, QStringLiteral("Velunor"));
  QCOMPARE(boxes_->boxes()[0].text, QStringLiteral("Floating point overflow."));
  QCOMPARE(MemoLines(form), QStringList{QString()});
  QCOMPARE(Edit(form, 1)->text(), QStringLiteral("1e40"));

  // The same through Enter, then a good run in the same window.
  Edit(form, 1)->setFocus();
  QTest::keyClick(Edit(form, 1), Qt::Key_Return);
  QCOMPARE(boxes_->boxes().size(), 2u);
  Edit(form, 1)->setText(QStringLiteral("50"));
  QTest::mouseClick(Named<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
  QCOMPARE(boxes_->boxes().size(), 2u);
  QCOMPARE(MemoLines(form).size(), 7);
  QCOMPARE(host_->area()->subWindowList().size(), 1);

  // Called directly, the handler shows the failure in the same box and raises nothing: the
  // failure came from the run as a value.
  Edit(form, 1)->setText(QStringLiteral("1e40"));
  form->Spocti1Click();
  QCOMPARE(boxes_->boxes().size(), 3u);
  QCOMPARE(boxes_->boxes()[2].kind, MessageBoxKind::kError);
  QCOMPARE(boxes_->boxes()[2].caption, QStringLiteral("Velunor"));
  QCOMPARE(boxes_->boxes()[2].text, QStringLiteral("Floating point overflow."));
  QCOMPARE(MemoLines(form), QStringList{QString()});
}

void CalcWindowTest::tabCyclesThroughTheWindowsControls() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  QCOMPARE(QApplication::focusWidget(), Named<QWidget>(form, "BitBtn1"));
  // The round starts after BitBtn1, which has the focus on opening, and ends there again. The list
  // length thus sets the number of Tab presses.
  const QStringList expected{"BitBtn2", "GroupBox1", "Memo1", "Edit1", "Edit2", "Edit3", "BitBtn1"};
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    // Inside the group box, the radio button Qt chooses stands for the group.
    const bool inGroup = Named<QWidget>(form, "GroupBox1")->isAncestorOf(focus);
    visited << (inGroup ? QStringLiteral("GroupBox1") : focus->objectName());
  }
  QCOMPARE(visited, expected);

  // Shift+Tab arrives in Qt as Key_Backtab with the Shift modifier. One step back from BitBtn1
  // must give the last field before it, Edit3.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), Edit(form, 3));
}

void CalcWindowTest::tabIntoTheInputKindStopsAtTheCheckedButton() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  auto* minSec = Named<QRadioButton>(form, "RadioButton1");
  auto* decimal = Named<QRadioButton>(form, "RadioButton2");
  // Serves as a marker: a reset of the fields would turn it back into "0".
  Edit(form, 1)->setText(QStringLiteral("50"));
  Named<QWidget>(form, "BitBtn2")->setFocus();

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), decimal);
  // Space on the checked button changes nothing: the fields stay.
  QTest::keyClick(decimal, Qt::Key_Space);
  QCOMPARE(form->inputKind(), InputKind::ikDecimal);
  QCOMPARE(Edit(form, 1)->text(), QStringLiteral("50"));
  QTest::keyClick(decimal, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), Named<QWidget>(form, "Memo1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), decimal);

  // Moves the group's Tab stop to the other button. From here on the stop must be RadioButton1,
  // and one more step back must leave the group rather than visit RadioButton2.
  minSec->setChecked(true);
  Named<QWidget>(form, "Memo1")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), minSec);
  QTest::keyClick(minSec, Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), Named<QWidget>(form, "BitBtn2"));
}

void CalcWindowTest::enterComputesAndEscapeCloses() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  // QPointer becomes null when its object is destroyed, so the test can watch the frame without
  // owning it or touching freed memory.
  QPointer<QMdiSubWindow> frame = host_->area()->subWindowList().front();
  TypeInto(Edit(form, 1), QStringLiteral("50"));
  QTest::keyClick(Edit(form, 1), Qt::Key_Return);
  QVERIFY(!MemoLines(form).isEmpty());

  // Emptied so that the lines found afterwards can only come from the second run. The keypad's
  // Enter is a key code of its own, Key_Enter, and has to work like Key_Return.
  Named<QPlainTextEdit>(form, "Memo1")->clear();
  QTest::keyClick(Edit(form, 1), Qt::Key_Enter, Qt::KeypadModifier);
  QVERIFY(!MemoLines(form).isEmpty());

  // Enter on the focused close button is that button's own.
  Named<QPushButton>(form, "BitBtn2")->setFocus();
  QTest::keyClick(Named<QPushButton>(form, "BitBtn2"), Qt::Key_Return);
  // The closed subwindow leaves the area's list at once, but the object itself dies only when the
  // deferred deletes run. List and pointer are therefore checked separately.
  QVERIFY(host_->area()->subWindowList().isEmpty());
  RunDeferredDeletes();
  QVERIFY(frame.isNull());

  form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  frame = host_->area()->subWindowList().front();
  QPointer<TAstrForm1> watched = form;
  TypeInto(Edit(form, 2), QStringLiteral("14"));
  QTest::keyClick(Edit(form, 2), Qt::Key_Escape);
  QVERIFY(host_->area()->subWindowList().isEmpty());
  RunDeferredDeletes();
  QVERIFY(frame.isNull());
  QVERIFY(watched.isNull());
}

void CalcWindowTest::escapeInAChangedMaskedFieldOnlyRestoresIt() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  QTest::mouseClick(Named<QRadioButton>(form, "RadioButton1"), Qt::LeftButton);
  MaskEdit* field = Masked(form, 1);
  TypeIntoMasked(field, QStringLiteral("-045"));
  QCOMPARE(field->maskedText(), QStringLiteral(" -045* 00' 00\""));

  // The first Escape is used up by the field, which goes back to its former text. Only the second,
  // with nothing left to restore, reaches the window and closes it.
  QTest::keyClick(field, Qt::Key_Escape);
  QCOMPARE(field->maskedText(), kMaskedDefault);
  QCOMPARE(host_->area()->subWindowList().size(), 1);

  QTest::keyClick(field, Qt::Key_Escape);
  QVERIFY(host_->area()->subWindowList().isEmpty());
}

void CalcWindowTest::enterAndEscapeStayInTheResultBox() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  auto* memo = Named<QPlainTextEdit>(form, "Memo1");
  memo->setFocus();
  QTest::keyClicks(memo, QStringLiteral("ab"));
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, QStringLiteral("c"));
  QTest::keyClick(memo, Qt::Key_Escape);

  // The line break shows that Enter went into the text instead of starting a computation, which
  // would have changed the content. The subwindow still in the list shows that Escape did not
  // close it.
  QCOMPARE(memo->toPlainText(), QStringLiteral("ab\nc"));
  QCOMPARE(host_->area()->subWindowList().size(), 1);
  // Tab is no character of the box: it goes on to the next control.
  QTest::keyClick(memo, Qt::Key_Tab);
  QCOMPARE(memo->toPlainText(), QStringLiteral("ab\nc"));
  QVERIFY(!memo->hasFocus());
}

void CalcWindowTest::closeButtonDestroysTheWindowAndANewOneStartsAfresh() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  QPointer<TAstrForm1> watched = form;
  QTest::mouseClick(Named<QRadioButton>(form, "RadioButton1"), Qt::LeftButton);
  QTest::mouseClick(Named<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
  RunDeferredDeletes();
  QVERIFY(watched.isNull());

  // The system's close command of the subwindow frees it just the same.
  form = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  watched = form;
  // The first window was closed while set to minutes and seconds. The new one starts in decimal
  // with the twilight default, so no setting survives in state shared between windows.
  QCOMPARE(form->inputKind(), InputKind::ikDecimal);
  QCOMPARE(Edit(form, 3)->text(), QStringLiteral("-0.85"));
  host_->area()->subWindowList().front()->close();
  RunDeferredDeletes();
  QVERIFY(watched.isNull());
}

void CalcWindowTest::twoWindowsOfOneModeAreIndependent() {
  TAstrForm1* first = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  TAstrForm1* second = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  QVERIFY(first != second);
  QCOMPARE(host_->area()->subWindowList().size(), 2);

  Edit(first, 1)->setText(QStringLiteral("50"));
  Edit(first, 2)->setText(QStringLiteral("20"));
  QTest::mouseClick(Named<QPushButton>(first, "BitBtn1"), Qt::LeftButton);
  QCOMPARE(MemoLines(first).size(), 7);
  QVERIFY(MemoLines(second).isEmpty());
  QCOMPARE(Edit(second, 1)->text(), QStringLiteral("0"));

  // Both windows have controls of the same names, so each lookup and each radio group must stay
  // within its own form. Switching the second may neither clear the first's results nor reset its
  // fields.
  QTest::mouseClick(Named<QRadioButton>(second, "RadioButton1"), Qt::LeftButton);
  QCOMPARE(second->inputKind(), InputKind::ikMinSec);
  QCOMPARE(first->inputKind(), InputKind::ikDecimal);
  QCOMPARE(MemoLines(first).size(), 7);
  QCOMPARE(Edit(first, 3)->text(), QStringLiteral("-0.85"));
}

void CalcWindowTest::unknownModeLeavesAnUnconfiguredWindow() {
  // The number 7 is none of the modes used in the other tests. The window still opens, under a
  // general caption, and its compute button gives neither lines nor a message.
  TAstrForm1* form = OpenAstrWindow(host_->area(), static_cast<AstrMode>(7));
  QCOMPARE(host_->area()->subWindowList().front()->windowTitle(), QStringLiteral("Astronomie"));
  QTest::mouseClick(Named<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
  QVERIFY(MemoLines(form).isEmpty());
  QVERIFY(boxes_->boxes().empty());
}

void CalcWindowTest::openingWithoutAnAreaIsAClearError() {
  // A missing area has to be reported as an exception the caller can handle, not surface later as
  // a null pointer access.
  QVERIFY_THROWS_EXCEPTION(std::invalid_argument, OpenAstrWindow(nullptr, AstrMode::amWeekday));
}

void CalcWindowTest::fullSizeShowsEveryControlWithoutScrollBars_data() {
  opensAsASubwindowOfTheOuterSize_data();
}

void CalcWindowTest::fullSizeShowsEveryControlWithoutScrollBars() {
  QFETCH(AstrMode, mode);
  TAstrForm1* form = OpenAstrWindow(host_->area(), mode);
  QVERIFY(QTest::qWaitForWindowExposed(form));
  QScrollArea* box = ScrollBoxOf(form);
  // Scroll bars are shown and hidden as layout events are processed, so the state is polled for a
  // while instead of read once.
  QTRY_VERIFY(!box->horizontalScrollBar()->isVisible() && !box->verticalScrollBar()->isVisible());
  QCOMPARE(box->widget()->pos(), QPoint(0, 0));
  for (QWidget* control : box->widget()->findChildren<QWidget*>()) {
    // Unnamed children and those starting with "qt_" are inner parts of Qt's composite widgets,
    // which may rightly be clipped by their parents. Controls on the hidden page drop out as
    // invisible.
    if (control->objectName().isEmpty() || control->objectName().startsWith(u"qt_") ||
        !control->isVisible()) {
      continue;
    }
    QCOMPARE(ShownPart(form, control).size(), control->size());
  }
}

// Outer sizes, to be compared with the full 362 x 340: the first is too low only, the second too
// narrow only, the third both.
void CalcWindowTest::smallWindowScrollsToEachControlTabReaches_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("low, as tiled") << QSize(480, 150);
  QTest::newRow("narrow") << QSize(200, 340);
  QTest::newRow("small both ways") << QSize(190, 120);
}

void CalcWindowTest::smallWindowScrollsToEachControlTabReaches() {
  QFETCH(QSize, size);
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  form->subWindow()->resize(size);
  QVERIFY(QTest::qWaitForWindowExposed(form));
  QScrollArea* box = ScrollBoxOf(form);
  QTRY_VERIFY(box->verticalScrollBar()->isVisible() || box->horizontalScrollBar()->isVisible());
  // Each bar must be there exactly when the content exceeds the viewport in that direction. The
  // viewport is measured with the bars in place, so room taken by one bar can make the other
  // necessary.
  QCOMPARE(box->horizontalScrollBar()->isVisible(),
           box->viewport()->width() < box->widget()->width());
  QCOMPARE(box->verticalScrollBar()->isVisible(),
           box->viewport()->height() < box->widget()->height());

  // Once round with Tab and once back with Backtab: every stop shows whole, or its top left
  // part where it is larger than the window's inside.
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
    Named<QWidget>(form, "BitBtn1")->setFocus();
    QStringList visited;
    // Runs until the focus is back at BitBtn1. The limit of 20 stops keeps a broken Tab order from
    // looping forever.
    do {
      QTest::keyClick(QApplication::focusWidget(), key,
                      key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(form->isAncestorOf(focus));
      visited << focus->objectName();
      const QByteArray what = focus->objectName().toUtf8();
      const QSize view = box->viewport()->size();
      const QRect shown = ShownPart(form, focus);
      // For example, a control 300 wide in a viewport of 170 must show 170 of it, and one 73 wide
      // must show all 73.
      QVERIFY2(shown.width() == std::min(focus->width(), view.width()), what);
      QVERIFY2(shown.height() == std::min(focus->height(), view.height()), what);
      // The size alone would also fit the middle of a large control; this demands that the visible
      // part starts at its own top left corner.
      QVERIFY2(shown.topLeft() == focus->mapTo(form, QPoint(0, 0)), what);
    } while (visited.size() < 20 && visited.back() != u"BitBtn1");
    // Makes sure the round really went past controls at opposite ends of the form, and not over a
    // short cycle.
    QVERIFY(visited.contains(QStringLiteral("BitBtn2")));
    QVERIFY(visited.contains(QStringLiteral("Edit4")));
  }

  // Back at its full size, every control stands where it stood.
  form->subWindow()->resize(362, 340);
  QTRY_VERIFY(!box->verticalScrollBar()->isVisible() && !box->horizontalScrollBar()->isVisible());
  QCOMPARE(box->widget()->pos(), QPoint(0, 0));
}

void CalcWindowTest::clickOnAControlPartlyInSightLeavesTheViewWhereItIs() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amWeekday);
  // The focus starts elsewhere, so the click has to move it. Gaining focus is what scrolls a
  // control into view in the Tab test, and here it must not.
  Named<QWidget>(form, "Memo1")->setFocus();
  auto* compute = Named<QPushButton>(form, "BitBtn1");
  // The window ends 10 pixels into "Spočti".
  QMdiSubWindow* frame = form->subWindow();
  const int showing = compute->mapTo(form, QPoint(0, 10)).y();
  // The difference of the two heights is the frame's title bar and border. With showing = 260, a
  // frame of 340 and a form of 312, the frame becomes 260 + 28 = 288 high and the form exactly
  // 260. The width of 480 is more than the full 362, so no horizontal bar takes away the 10
  // visible rows.
  frame->resize(480, showing + frame->height() - form->height());
  QVERIFY(QTest::qWaitForWindowExposed(form));
  QScrollArea* box = ScrollBoxOf(form);
  QTRY_VERIFY(box->verticalScrollBar()->isVisible());
  QCOMPARE(box->verticalScrollBar()->value(), 0);
  // The weekday window opens with results, so they are cleared to let the last check prove that
  // the click computed.
  Named<velunor::ui::ResultMemo>(form, "Memo1")->clear();

  // Pressed and released at one place of the screen, as a pointer does.
  QWindow* screenWindow = host_->window().windowHandle();
  // Row 5 of the button lies within the 10 rows in sight.
  const QPoint place = compute->mapTo(&host_->window(), QPoint(20, 5));
  // The events go to the native window, and Qt looks up the widget under the point. If the press
  // scrolled the view, the button would move away from the point and the release would no longer
  // complete a click.
  QTest::mousePress(screenWindow, Qt::LeftButton, {}, place);
  QTest::mouseRelease(screenWindow, Qt::LeftButton, {}, place);
  QCOMPARE(box->verticalScrollBar()->value(), 0);
  QCOMPARE(QApplication::focusWidget(), compute);
  QVERIFY(!MemoLines(form).isEmpty());
}

// A main() of its own is needed because the tests run under velunor::ui::Application, which has to
// exist before any widget. The exit code is qExec()'s result, nonzero when a test fails.
int main(int argc, char** argv) {
  velunor::ui::Application application(argc, argv);
  CalcWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "calcwindow_test.moc"
