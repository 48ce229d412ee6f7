// Hundreds of calculation windows open at once in the main window, each computed in both input
// kinds and then closed: every window keeps its own results, errors on the way leave it usable,
// and closing leaves no window, no window-menu entry and (under LeakSanitizer) no memory behind.

#include <QAction>
#include <QLineEdit>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <string>
#include <vector>

#include "calcwindow/astr_form.h"
#include "calcwindow/clock.h"
#include "mainwindow/mdi_zakl_form.h"
#include "platform/application.h"
#include "platform/mask_edit.h"
#include "platform/message_boxes.h"
#include "platform/result_memo.h"
#include "ui_test_support.h"

using velunor::ui::AstrMode;
using velunor::ui::InputKind;
using velunor::ui::MaskEdit;
using velunor::ui::MessageBoxKind;
using velunor::ui::MessageBoxRequest;
using velunor::ui::ResultMemo;
using velunor::ui::TAstrForm1;
using velunor::ui::TMdiZaklForm;
using velunor::ui::testing::Named;
using velunor::ui::testing::ReportLines;
using velunor::ui::testing::RunDeferredDeletes;

namespace {

// Enough windows that anything kept per window, or shared between windows, shows.
constexpr int kWindows = 300;

// " +DDD* MM' SS\"" with every position filled.
std::string MaskedAngle(int degrees, int minutes, int seconds) {
  return QStringLiteral(" %1%2* %3' %4\"")
      .arg(degrees < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(std::abs(degrees), 3, 10, QLatin1Char('0'))
      .arg(minutes, 2, 10, QLatin1Char('0'))
      .arg(seconds, 2, 10, QLatin1Char('0'))
      .toStdString();
}

// The texts one window is given, different from window to window, and the lines its report
// must leave for them.
struct WindowInputs {
  AstrMode mode;
  std::vector<std::string> plain;   // Edit1.. in the order of the report's fields
  std::vector<std::string> masked;  // MaskEdit1..

  QStringList expectedLines(InputKind kind) const { return ReportLines(mode, kind, plain, masked); }
};

WindowInputs InputsFor(int window) {
  const int i = window;
  switch (window % 3) {
    case 0:
      return {AstrMode::amLoxodrome,
              {std::to_string(-80 + (i * 7) % 160) + ".25", std::to_string(-170 + (i * 13) % 340),
               std::to_string(-75 + (i * 11) % 150), std::to_string(-179 + (i * 17) % 358) + ".5"},
              {MaskedAngle(-80 + (i * 7) % 160, i % 60, (i * 7) % 60),
               MaskedAngle(-170 + (i * 13) % 340, (i * 3) % 60, i % 60),
               MaskedAngle(-75 + (i * 11) % 150, (i * 5) % 60, (i * 11) % 60),
               MaskedAngle(-179 + (i * 17) % 358, (i * 7) % 60, (i * 13) % 60)}};
    case 1:
      return {AstrMode::amTwilight,
              {std::to_string(-85 + (i * 7) % 170), std::to_string(-23 + (i * 3) % 47) + ".5",
               i % 2 ? "-0.85" : std::to_string(-10 + i % 30)},
              {MaskedAngle(-85 + (i * 7) % 170, i % 60, 0),
               MaskedAngle(-23 + (i * 3) % 47, (i * 7) % 60, i % 60), MaskedAngle(0, 51, 0)}};
    default:
      // Year in Edit1, month in Edit4, day in Edit3.
      return {AstrMode::amWeekday,
              {std::to_string(1584 + (i * 37) % 616), std::to_string(1 + i % 12),
               std::to_string(-3 + (i * 5) % 40)},
              {}};
  }
}

// The plain fields of each mode, in the order of the report's fields.
QList<QLineEdit*> PlainFields(TAstrForm1* form, AstrMode mode) {
  if (mode == AstrMode::amWeekday) {
    return {Named<QLineEdit>(form, "Edit1"), Named<QLineEdit>(form, "Edit4"),
            Named<QLineEdit>(form, "Edit3")};
  }
  QList<QLineEdit*> fields = {Named<QLineEdit>(form, "Edit1"), Named<QLineEdit>(form, "Edit2"),
                              Named<QLineEdit>(form, "Edit3")};
  if (mode == AstrMode::amLoxodrome) fields.append(Named<QLineEdit>(form, "Edit4"));
  return fields;
}

QList<MaskEdit*> MaskedFields(TAstrForm1* form, AstrMode mode) {
  QList<MaskEdit*> fields = {Named<MaskEdit>(form, "MaskEdit1"), Named<MaskEdit>(form, "MaskEdit2"),
                             Named<MaskEdit>(form, "MaskEdit3")};
  if (mode == AstrMode::amLoxodrome) fields.append(Named<MaskEdit>(form, "MaskEdit4"));
  return fields;
}

QStringList Lines(TAstrForm1* form) { return Named<ResultMemo>(form, "Memo1")->lines(); }

void Compute(TAstrForm1* form) { Named<QPushButton>(form, "BitBtn1")->click(); }

// The window menu's entries after its own four items; it lists the windows when it opens.
QStringList WindowMenuEntries(TMdiZaklForm& main) {
  QMenu* menu = Named<QMenu>(&main, "Window1");
  menu->popup(main.mapToGlobal(QPoint(0, 0)));
  QStringList entries;
  const QList<QAction*> actions = menu->actions();
  for (qsizetype i = 4; i < actions.size(); ++i) {
    if (!actions[i]->isSeparator()) entries.append(actions[i]->text());
  }
  menu->close();
  return entries;
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void hundredsOfWindowsComputeAndCloseCleanly();
};

void SoakTest::hundredsOfWindowsComputeAndCloseCleanly() {
  std::vector<MessageBoxRequest> boxes;
  velunor::ui::ScopedMessageBoxHandler recordBoxes(
      [&boxes](const MessageBoxRequest& request) { boxes.push_back(request); });
  velunor::ui::ScopedToday today({2024, 2, 29});

  auto* main = new TMdiZaklForm;
  QPointer<TMdiZaklForm> mainAlive = main;
  main->resize(1000, 800);
  main->show();
  QVERIFY(QTest::qWaitForWindowExposed(main));

  // Open them all through the main window's handlers.
  QList<QPointer<TAstrForm1>> forms;
  std::vector<WindowInputs> inputs;
  for (int i = 0; i < kWindows; ++i) {
    inputs.push_back(InputsFor(i));
    const QList<QMdiSubWindow*> before = main->mdiArea()->subWindowList();
    switch (inputs.back().mode) {
      case AstrMode::amLoxodrome:
        main->Loxodroma1Click();
        break;
      case AstrMode::amTwilight:
        main->Soumrakovjevy1Click();
        break;
      case AstrMode::amWeekday:
        main->Uridatum1Click();
        break;
    }
    const QList<QMdiSubWindow*> after = main->mdiArea()->subWindowList();
    QCOMPARE(after.size(), before.size() + 1);
    auto* form = qobject_cast<TAstrForm1*>(after.last()->widget());
    QVERIFY(form != nullptr);
    QVERIFY(form->Mode() == inputs.back().mode);
    forms.append(form);
  }
  QCOMPARE(WindowMenuEntries(*main).size(), kWindows);

  // Compute in each: decimal first, then degrees, minutes and seconds. Now and then a decimal
  // field the report refuses, or a value it cannot store, on the way.
  int expectedMessages = 0;
  int expectedErrors = 0;
  for (int i = 0; i < kWindows; ++i) {
    TAstrForm1* form = forms[i];
    const WindowInputs& in = inputs[i];
    const QList<QLineEdit*> plain = PlainFields(form, in.mode);
    if (in.mode != AstrMode::amWeekday && i % 25 == 0) {
      plain[0]->setText(QStringLiteral("49,5"));
      Compute(form);
      ++expectedMessages;
      plain[0]->setText(QStringLiteral("1e39"));
      Compute(form);
      ++expectedErrors;
    }
    for (qsizetype f = 0; f < plain.size(); ++f) {
      plain[f]->setText(QString::fromStdString(in.plain[f]));
    }
    Compute(form);
    const QStringList decimalLines = in.expectedLines(InputKind::ikDecimal);
    QVERIFY(decimalLines.size() >= 2);
    QCOMPARE(Lines(form), decimalLines);

    if (in.mode == AstrMode::amWeekday) continue;  // a weekday window has one input kind
    Named<QRadioButton>(form, "RadioButton1")->setChecked(true);
    QVERIFY(Lines(form).isEmpty());
    const QList<MaskEdit*> masked = MaskedFields(form, in.mode);
    for (qsizetype f = 0; f < masked.size(); ++f) {
      masked[f]->setMaskedText(QString::fromStdString(in.masked[f]));
    }
    Compute(form);
    const QStringList maskedLines = in.expectedLines(InputKind::ikMinSec);
    QVERIFY(maskedLines.size() >= 6);
    QCOMPARE(Lines(form), maskedLines);
  }
  int messages = 0, errors = 0;
  for (const MessageBoxRequest& box : boxes) {
    messages += box.kind == MessageBoxKind::kPlain;
    errors += box.kind == MessageBoxKind::kError;
  }
  QCOMPARE(messages, expectedMessages);
  QCOMPARE(errors, expectedErrors);
  QCOMPARE(int(boxes.size()), expectedMessages + expectedErrors);

  // Computing in the others changed no window's results.
  for (int i = 0; i < kWindows; ++i) {
    const InputKind last =
        inputs[i].mode == AstrMode::amWeekday ? InputKind::ikDecimal : InputKind::ikMinSec;
    QCOMPARE(Lines(forms[i]), inputs[i].expectedLines(last));
  }

  // Close them all, by the close button, by Escape and by the subwindow's own close.
  for (int i = 0; i < kWindows; ++i) {
    TAstrForm1* form = forms[i];
    switch (i % 3) {
      case 0:
        Named<QPushButton>(form, "BitBtn2")->click();
        break;
      case 1:
        QTest::keyClick(Named<QLineEdit>(form, "Edit1"), Qt::Key_Escape);
        break;
      default:
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        break;
    }
  }
  RunDeferredDeletes();
  QVERIFY(main->mdiArea()->subWindowList().isEmpty());
  for (int i = 0; i < kWindows; ++i) {
    QVERIFY2(forms[i].isNull(), qPrintable(QStringLiteral("window %1 still exists").arg(i)));
  }
  QVERIFY(main->findChildren<QMdiSubWindow*>().isEmpty());
  QCOMPARE(WindowMenuEntries(*main), QStringList());

  main->close();
  RunDeferredDeletes();
  QVERIFY(mainAlive.isNull());
}

int main(int argc, char** argv) {
  velunor::ui::Application application(argc, argv);
  SoakTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "soak_test.moc"
