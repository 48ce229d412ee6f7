// What assistive technology (a screen reader) learns of the windows through Qt's accessibility
// layer: the names of the controls, the labels tied to the fields, the descriptions, and what
// the focus announces when a window opens.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <vector>

#include "calcwindow/astr_form.h"
#include "calcwindow/result_picture.h"
#include "mainwindow/mdi_zakl_form.h"
#include "picturewindow/picture_form.h"
#include "picturewindow/picture_view.h"
#include "platform/mask_edit.h"
#include "platform/result_memo.h"
#include "ui_test_support.h"

using velunor::ui::AstrMode;
using velunor::ui::MaskEdit;
using velunor::ui::OpenAstrWindow;
using velunor::ui::ResultPictureLink;
using velunor::ui::TAstrForm1;
using velunor::ui::TMdiZaklForm;
using velunor::ui::testing::AddEveryWindowKindRows;
using velunor::ui::testing::CalcWindowHost;
using velunor::ui::testing::Named;
using velunor::ui::testing::OpenWindowOfRow;
using velunor::ui::testing::RecordedMessageBoxes;
using velunor::ui::testing::RunDeferredDeletes;

// Lets AstrMode be a column of test data and be read back by QFETCH. The macro specializes a Qt
// template, so it must stand outside any other namespace.
Q_DECLARE_METATYPE(velunor::ui::AstrMode)

namespace {

// An object without an accessibility interface gives an empty name, so a check for a name fails
// with its message instead of crashing.
QString NameOf(QObject* object) {
  QAccessibleInterface* control = QAccessible::queryAccessibleInterface(object);
  return control != nullptr ? control->text(QAccessible::Name) : QString();
}

// A control as assistive technology sees it.
struct Seen {
  // NoRole in the entries that FocusAnnouncements records, which hold only names.
  QAccessible::Role role;
  QString name;
  // Empty for a child that has no QObject behind it; serves failure messages and finding the
  // widget again.
  QString objectName;
};

// Every control under `root` that is not invisible, as a screen reader walks the tree.
void Walk(QAccessibleInterface* root, std::vector<Seen>& seen) {
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    // Skipping comes before the recursion, so whatever lies under an invisible control is left out
    // with it.
    if (child == nullptr || child->state().invisible) continue;
    // A control is listed before its own children. The values are copied, so the list stays valid
    // when the widgets change later.
    seen.push_back({child->role(), child->text(QAccessible::Name),
                    child->object() != nullptr ? child->object()->objectName() : QString()});
    Walk(child, seen);
  }
}

// Lists what lies under the window, not the window itself, which therefore needs no name here.
std::vector<Seen> ShownControls(QWidget* window) {
  std::vector<Seen> seen;
  Walk(QAccessible::queryAccessibleInterface(window), seen);
  return seen;
}

// The result box has this role as well as the input fields, so it is counted and compared with
// them.
bool IsField(QAccessible::Role role) { return role == QAccessible::EditableText; }

// Radio buttons are included, so the choice of input kind adds two to a window's count.
bool IsButton(QAccessible::Role role) {
  return role == QAccessible::PushButton || role == QAccessible::ButtonMenu ||
         role == QAccessible::RadioButton || role == QAccessible::CheckBox;
}

// The controls that take the focus while it lives, each with the name a screen reader is given
// at that moment. (A screen reader asks for the name when Qt reports the focus; Qt reports it
// only with a platform accessibility bridge, which the offscreen platform has not.)
class FocusAnnouncements {
 public:
  // context_ is the receiver of the connection, so the connection ends with this object and the
  // lambda never runs on a destroyed one. The name is read inside the slot, because a later
  // reading could miss one that was set too late.
  FocusAnnouncements() {
    QObject::connect(qApp, &QApplication::focusChanged, &context_, [this](QWidget*, QWidget* now) {
      // `now` is null when the focus leaves the application's widgets; nothing is announced then.
      if (now != nullptr)
        announced_.push_back({QAccessible::NoRole, NameOf(now), now->objectName()});
    });
  }

  const std::vector<Seen>& announced() const { return announced_; }

 private:
  QObject context_;
  std::vector<Seen> announced_;
};

}  // namespace

// Qt Test runs the private slots as tests, once per row where a slot ending in _data supplies
// rows, and calls init and cleanup around each run. No window or recorded message box therefore
// passes from one row to the next.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    boxes_ = std::make_unique<RecordedMessageBoxes>();
    host_ = std::make_unique<CalcWindowHost>();
  }
  // Undoes init in reverse. The deferred deletions run while boxes_ still exists, so a message box
  // raised as a window goes away would still meet the recorder.
  void cleanup() {
    host_.reset();
    RunDeferredDeletes();
    boxes_.reset();
  }

  void fieldsAreNamedAfterTheirLabels_data();
  void fieldsAreNamedAfterTheirLabels();
  void everyShownControlHasANameAndFieldsOfAWindowDiffer_data();
  void everyShownControlHasANameAndFieldsOfAWindowDiffer();
  void maskedFieldsDescribeTheirFormat();
  void visibleTextsStayAsTheyAre();
  void theFirstFocusedControlIsAnnouncedWithItsName_data();
  void theFirstFocusedControlIsAnnouncedWithItsName();
  void mainWindowButtonsAreNamedByTheirHints();
  void thePictureIsNamedAndDescribedByTheReportsLines();

 private:
  std::unique_ptr<RecordedMessageBoxes> boxes_;
  std::unique_ptr<CalcWindowHost> host_;
};

// fields and names are matched by index, so their order must agree. Both input kinds expect the
// same names, although different widgets take the input.
void AccessibilityTest::fieldsAreNamedAfterTheirLabels_data() {
  QTest::addColumn<AstrMode>("mode");
  QTest::addColumn<bool>("minSec");
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<QStringList>("names");
  const QStringList positions{"šířku (1.)", "délku (1.)", "šířku (2.)", "délku (2.)"};
  const QStringList twilight{"Zem. šířku", "Deklinaci Sl.", "Oproti h"};
  QTest::newRow("loxodrome, decimal")
      << AstrMode::amLoxodrome << false << QStringList{"Edit1", "Edit2", "Edit3", "Edit4"}
      << positions;
  QTest::newRow("loxodrome, minutes and seconds")
      << AstrMode::amLoxodrome << true
      << QStringList{"MaskEdit1", "MaskEdit2", "MaskEdit3", "MaskEdit4"} << positions;
  QTest::newRow("twilight, decimal")
      << AstrMode::amTwilight << false << QStringList{"Edit1", "Edit2", "Edit3"} << twilight;
  QTest::newRow("twilight, minutes and seconds")
      << AstrMode::amTwilight << true << QStringList{"MaskEdit1", "MaskEdit2", "MaskEdit3"}
      << twilight;
  // The weekday form has its month in Edit4 and its day in Edit3, so the field numbers do not
  // follow the reading order.
  QTest::newRow("weekday") << AstrMode::amWeekday << false << QStringList{"Edit1", "Edit4", "Edit3"}
                           << QStringList{"rok", "měsíc", "den"};
}

void AccessibilityTest::fieldsAreNamedAfterTheirLabels() {
  QFETCH(AstrMode, mode);
  QFETCH(bool, minSec);
  QFETCH(QStringList, fields);
  QFETCH(QStringList, names);
  TAstrForm1* form = OpenAstrWindow(host_->area(), mode);
  // The window opens with the decimal fields; this click brings up the masked ones, whose
  // visibility the loop then checks.
  if (minSec) QTest::mouseClick(Named<QRadioButton>(form, "RadioButton1"), Qt::LeftButton);

  for (qsizetype i = 0; i < fields.size(); ++i) {
    auto* field = Named<QLineEdit>(form, fields[i]);
    // QVERIFY2 takes its message as a C string; the byte array keeps the field's name alive for
    // the whole pass.
    const QByteArray what = fields[i].toUtf8();
    QVERIFY2(field->isVisible(), what);
    QCOMPARE(NameOf(field), names[i]);

    // Its label, on the same row just left of it, has it as its buddy, and the screen reader
    // is told that the label labels it.
    QLabel* label = nullptr;
    // A label knows its buddy but a field does not know its label, so the labels beside the field
    // are searched for the one pointing at it.
    for (QLabel* candidate : field->parentWidget()->findChildren<QLabel*>()) {
      if (candidate->buddy() == field) label = candidate;
    }
    QVERIFY2(label != nullptr, what);
    QVERIFY2(label->isVisible(), what);
    QVERIFY2(label->geometry().right() < field->x(), what);
    // The label's vertical middle need only lie within the field's height, so the two may differ
    // in height or be shifted a little.
    QVERIFY2(label->geometry().center().y() >= field->y() &&
                 label->geometry().center().y() <= field->geometry().bottom(),
             what);
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(field);
    bool labelled = false;
    // relations() gives pairs of a related interface and the kind of relation. One that belongs to
    // the label found above is enough, and others may stand beside it.
    for (const auto& [other, relation] : control->relations(QAccessible::Label)) {
      labelled = labelled || other->object() == label;
    }
    QVERIFY2(labelled, what);
  }
  QCOMPARE(NameOf(Named<QPlainTextEdit>(form, "Memo1")), QStringLiteral("Výsledky"));
}

void AccessibilityTest::everyShownControlHasANameAndFieldsOfAWindowDiffer_data() {
  AddEveryWindowKindRows();
}

void AccessibilityTest::everyShownControlHasANameAndFieldsOfAWindowDiffer() {
  TAstrForm1* form = OpenWindowOfRow(host_->area());
  const AstrMode mode = form->Mode();

  QStringList fieldNames;
  int buttons = 0;
  // The walk starts at the MDI frame, not at the form, so buttons of the frame's own that are
  // exposed as controls must have names as well.
  for (const Seen& control : ShownControls(form->subWindow())) {
    const QByteArray what = control.objectName.toUtf8();
    if (IsField(control.role)) {
      QVERIFY2(!control.name.isEmpty(), what);
      // Checked before the name is added, so a field is compared only with those before it; that
      // still finds any pair that shares a name.
      QVERIFY2(!fieldNames.contains(control.name),
               what + " shares its name " + control.name.toUtf8());
      fieldNames << control.name;
    }
    if (IsButton(control.role)) {
      QVERIFY2(!control.name.isEmpty(), what);
      ++buttons;
    }
  }
  // The fields and the result box; the two buttons and, but for the weekday, the input kinds.
  QVERIFY(fieldNames.size() >= 4);
  // The minimum counts keep the test from passing on an empty tree. Weekday and twilight have
  // three fields and the result box, which makes four; loxodrome has five.
  QVERIFY(buttons >= (mode == AstrMode::amWeekday ? 2 : 4));
}

// RadioButton1 is not clicked here, so the masked fields must carry their descriptions before the
// user turns to them.
void AccessibilityTest::maskedFieldsDescribeTheirFormat() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  for (int i = 1; i <= 4; ++i) {
    auto* field = Named<MaskEdit>(form, QStringLiteral("MaskEdit%1").arg(i));
    const QString description =
        QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description);
    // Looks for the words for degrees, minutes, seconds and sign separately, so the sentence
    // around them may change freely.
    for (const char* part : {"stupních", "minutách", "vteřinách", "znaménko"}) {
      QVERIFY2(description.contains(QString::fromUtf8(part)), part);
    }
  }
}

void AccessibilityTest::visibleTextsStayAsTheyAre() {
  // The names live in the accessibility layer: the labels still show the form's texts, with
  // their blanks and colons, and the fields show no name.
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amTwilight);
  // The accessible name of the field beside this label is "Zem. šířku": the outer blanks, the
  // doubled ones and the colon are gone there but must remain here.
  QCOMPARE(Named<QLabel>(form, "Label1")->text(), QStringLiteral(" Zem.   šířku :"));
  QCOMPARE(Named<QLabel>(form, "Label6")->text(), QStringLiteral("Výsledky:"));
  QCOMPARE(Named<QLineEdit>(form, "Edit1")->text(), QStringLiteral("0"));
  // A placeholder or a tooltip would put the name on the screen, so both must stay empty.
  QVERIFY(Named<QLineEdit>(form, "Edit1")->placeholderText().isEmpty());
  QCOMPARE(Named<QLineEdit>(form, "Edit1")->toolTip(), QString());
}

void AccessibilityTest::theFirstFocusedControlIsAnnouncedWithItsName_data() {
  QTest::addColumn<AstrMode>("mode");
  QTest::newRow("loxodrome") << AstrMode::amLoxodrome;
  QTest::newRow("twilight") << AstrMode::amTwilight;
  QTest::newRow("weekday") << AstrMode::amWeekday;
}

void AccessibilityTest::theFirstFocusedControlIsAnnouncedWithItsName() {
  QFETCH(AstrMode, mode);
  // Must exist before the window opens, or the first change of focus would be missed.
  const FocusAnnouncements events;
  TAstrForm1* form = OpenAstrWindow(host_->area(), mode);
  // Lets pending events be handled, so that the focus has settled in the new window before Tab is
  // pressed.
  QCoreApplication::processEvents();
  // Tab on from the first control announces the next one by its name too.
  QTest::keyClick(form->focusWidget(), Qt::Key_Tab);

  QVERIFY(events.announced().size() >= 2);
  for (const Seen& focused : events.announced()) {
    QVERIFY2(!focused.name.isEmpty(), focused.objectName.toUtf8());
  }
  // Something outside the form may take the focus first, so the search is for the first announced
  // object whose name is found inside the form.
  const auto first = std::find_if(
      events.announced().begin(), events.announced().end(),
      [form](const Seen& seen) { return form->findChild<QWidget*>(seen.objectName) != nullptr; });
  QVERIFY(first != events.announced().end());
  QCOMPARE(first->objectName, QStringLiteral("BitBtn1"));
  QCOMPARE(first->name, QStringLiteral("Spočti"));
  // The last announcement is the one Tab caused: from "Spočti" the focus goes on to "Zavři".
  QCOMPARE(events.announced().back().name, QStringLiteral("Zavři"));
}

void AccessibilityTest::mainWindowButtonsAreNamedByTheirHints() {
  // The test has a main window of its own on the stack and does not use the one that init
  // prepared.
  TMdiZaklForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // Each hint it shows in the status bar is its name; the smiling face, which has no hint,
  // has a name of its own.
  for (const char* button :
       {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"}) {
    auto* control = Named<QToolButton>(&form, QString::fromLatin1(button));
    QVERIFY2(!NameOf(control).isEmpty(), button);
    // Compared only where there is a hint; without one, the check above for a name that is not
    // empty is all that is asked.
    if (!control->statusTip().isEmpty()) QCOMPARE(NameOf(control), control->statusTip());
  }
  // A fixed text, because the loop compares name and hint only with each other and would accept
  // the same wrong text in both.
  QCOMPARE(NameOf(Named<QToolButton>(&form, "SpeedButton1")),
           QStringLiteral("Loxodroma, ortodroma"));

  int buttons = 0;
  for (const Seen& control : ShownControls(&form)) {
    if (IsButton(control.role) || IsField(control.role)) {
      QVERIFY2(!control.name.isEmpty(), control.objectName.toUtf8());
      ++buttons;
    }
  }
  // Fields are counted here too. The five speed buttons set the lower bound, so a walk that found
  // nothing would fail.
  QVERIFY(buttons >= 5);
}

void AccessibilityTest::thePictureIsNamedAndDescribedByTheReportsLines() {
  TAstrForm1* form = OpenAstrWindow(host_->area(), AstrMode::amLoxodrome);
  const QStringList typed{"50", "14", "40", "-74"};
  for (int i = 0; i < typed.size(); ++i) {
    // The index starts at 0 and the field names at 1, so "50" goes to Edit1 and "-74" to Edit4.
    Named<QLineEdit>(form, QStringLiteral("Edit%1").arg(i + 1))->setText(typed[i]);
  }
  QTest::mouseClick(Named<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
  // The picture is asked for only after BitBtn1 has been clicked, since its description must
  // repeat the lines of that result.
  velunor::ui::TPictureForm* picture = form->findChild<ResultPictureLink*>()->showPicture();
  QVERIFY(picture != nullptr);

  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(picture->view());
  QVERIFY(!view->text(QAccessible::Name).isEmpty());
  QStringList lines;
  for (const QString& line : Named<velunor::ui::ResultMemo>(form, "Memo1")->lines()) {
    // simplified() trims the ends and reduces inner runs of blanks to one, so " Azimut: 80.8359* "
    // becomes "Azimut: 80.8359*". Lines of blanks alone are dropped.
    if (!line.simplified().isEmpty()) lines << line.simplified();
  }
  // Pins the number of lines, so an empty result box cannot match an empty description.
  QCOMPARE(lines.size(), 4);
  QCOMPARE(view->text(QAccessible::Description), lines.join(u'\n'));
}

// Supplies main() with a QApplication, which widgets and qApp need. The .moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
