// The thin platform layer: masked field, result box, message boxes and the application object.

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <stdexcept>

#include "calc/fp_errors.h"
#include "platform/application.h"
#include "platform/error_edge.h"
#include "platform/mask_edit.h"
#include "platform/message_boxes.h"
#include "platform/result_memo.h"
#include "ui_test_support.h"

using velunor::ui::MaskEdit;
using velunor::ui::MessageBoxKind;
using velunor::ui::testing::RecordedMessageBoxes;

namespace {

// Fourteen positions, 0 to 13: a sign or digit at 1, digits at 2 to 4, 7 to 8 and 11 to 12, and
// fixed characters elsewhere, blanks at 0, 6 and 10 included. The part after the semicolon sets
// the character that shows an empty position. Cursor numbers and expected texts in the tests below
// count on this layout.
const QString kDegreesMask = QStringLiteral(" #000* 00' 00\";_");

// An object whose handler throws, as a handler that forgot to catch would. (Qt itself is built
// without exceptions, so the throw comes from a plain event to keep the unwinding out of Qt's
// input handling.)
const QEvent::Type kThrowEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class ThrowingObject : public QObject {
 public:
  // Throws before the base class sees the event, so the exception leaves through whatever
  // dispatched it. Every other event type gets the normal QObject handling.
  bool event(QEvent* event) override {
    if (event->type() == kThrowEvent) throw velunor::EZeroDivide();
    return QObject::event(event);
  }
};

}  // namespace

class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void fitsProgramTextToMask_data();
  void fitsProgramTextToMask();
  void maskedFieldKeepsEveryPosition_data();
  void maskedFieldKeepsEveryPosition();
  void typingFillsPositionsAndSpaceLeavesOneEmpty_data();
  void typingFillsPositionsAndSpaceLeavesOneEmpty();
  void escapeRestoresTheFocusInTextOnlyWhenChanged();
  void maskChangeKeepsTheText();
  void resultMemoTellsNoLinesFromOneEmptyLine();
  void resultMemoClearedThroughQtForgetsItsEmptyLine_data();
  void resultMemoClearedThroughQtForgetsItsEmptyLine();
  void resultMemoWrapsAndKeepsLongLinesWhole();
  void warningTextNamesTheErrorType_data();
  void warningTextNamesTheErrorType();
  void defaultTitleIsTheProgramName_data();
  void defaultTitleIsTheProgramName();
  void errorBoxTextEndsInAFullStop_data();
  void errorBoxTextEndsInAFullStop();
  void exceptionInAnEventHandlerEndsInTheErrorBox();
  void caughtErrorEndsInTheBoxAsked_data();
  void caughtErrorEndsInTheBoxAsked();
  void guardedSlotRunsAndItsErrorEndsInTheErrorBox();
  void hintChangedOnlyWhenTheHintChanges();
  void plainMessageCarriesTheReportsText();
  void messageBoxNeverExceedsTheScreen_data();
  void messageBoxNeverExceedsTheScreen();
};

// Each row pairs a text as the program writes it with the fourteen characters the mask leaves of
// it. The fixed characters *, ' and " divide the text into groups, and each group is fitted to its
// own positions, so a group of the wrong length does not shift the ones after it.
void PlatformTest::fitsProgramTextToMask_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("held");
  // The second apostrophe falls where the mask has no position and is dropped.
  QTest::newRow("extra apostrophe") << " +000* 00'' 00\""
                                    << " +000* 00' 00\"";
  QTest::newRow("negative minutes") << " -000* 51'' 00\""
                                    << " -000* 51' 00\"";
  QTest::newRow("exact") << " -123* 45' 06\""
                         << " -123* 45' 06\"";
  // The degrees group has four positions, sign included, so "5" becomes "5" and three blanks; "1"
  // and "2" each gain one blank in their two positions.
  QTest::newRow("short groups padded at their end") << " 5* 1' 2\""
                                                    << " 5   * 1 ' 2 \"";
  // Of "+12345" only the sign and the first three digits have a position; the 45 is dropped and
  // does not run on into the minutes.
  QTest::newRow("long group cut") << " +12345* 00' 00\""
                                  << " +123* 00' 00\"";
  QTest::newRow("empty text") << ""
                              << "     *   '   \"";
  // With no * in the text, "12" fills the first two positions of the degrees group, and the mask
  // supplies the rest, fixed characters included.
  QTest::newRow("fixed characters missing") << " 12"
                                            << " 12  *   '   \"";
}

void PlatformTest::fitsProgramTextToMask() {
  QFETCH(QString, text);
  QFETCH(QString, held);
  QCOMPARE(velunor::ui::FitTextToMask(text, kDegreesMask), held);
}

// The held text marks an empty position with a blank, while the shown text marks it with an
// underscore. Fixed blanks of the mask stay blanks in both, which is why the first character is
// never an underscore.
void PlatformTest::maskedFieldKeepsEveryPosition_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("held");
  QTest::addColumn<QString>("shown");
  QTest::newRow("default") << " +000* 00'' 00\""
                           << " +000* 00' 00\""
                           << " +000* 00' 00\"";
  // Qt's own setText() would close these gaps up.
  QTest::newRow("blanks inside groups") << " 1 2 *  3'   \""
                                        << " 1 2 *  3'   \""
                                        << " 1_2_* _3' __\"";
  QTest::newRow("all empty") << ""
                             << "     *   '   \""
                             << " ____* __' __\"";
  // A character the position refuses leaves a gap in its own place: in "x1a2" the x and the a turn
  // into blanks, and 1 and 2 stay at positions 2 and 4.
  QTest::newRow("characters that do not fit are empty") << " x1a2* 0b' 00\""
                                                        << "  1 2* 0 ' 00\""
                                                        << " _1_2* 0_' 00\"";
}

void PlatformTest::maskedFieldKeepsEveryPosition() {
  QFETCH(QString, text);
  QFETCH(QString, held);
  QFETCH(QString, shown);
  MaskEdit field;
  field.setEditMask(kDegreesMask);
  field.setMaskedText(text);
  QCOMPARE(field.maskedText(), held);
  QCOMPARE(field.displayText(), shown);
  // The mask string has sixteen characters, and the last two, the semicolon and the underscore,
  // only describe it. The length must stay 14 however many positions are empty, so that a group
  // can be found by its index.
  QCOMPARE(field.maskedText().size(), 14);
  // The text read back goes in again unchanged.
  field.setMaskedText(field.maskedText());
  QCOMPARE(field.maskedText(), held);
}

void PlatformTest::typingFillsPositionsAndSpaceLeavesOneEmpty_data() {
  QTest::addColumn<int>("cursor");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("held");
  // Typing overwrites and steps over fixed characters: "-012" fills positions 1 to 4, "30" lands
  // at 7 and 8, and "15" at 11 and 12.
  QTest::newRow("whole angle") << 1 << "-0123015"
                               << " -012* 30' 15\"";
  // The blank empties the sign position, "050" fills the degrees, and the last 1 goes to position
  // 7; the 0 at position 8 is left from the starting text.
  QTest::newRow("space for the sign") << 1 << " 0501"
                                      << "  050* 10' 00\"";
  QTest::newRow("space inside the degrees") << 1 << "+1 3"
                                            << " +1 3* 00' 00\"";
  QTest::newRow("space in the minutes") << 7 << " 5"
                                        << " +000*  5' 00\"";
}

void PlatformTest::typingFillsPositionsAndSpaceLeavesOneEmpty() {
  QFETCH(int, cursor);
  QFETCH(QString, typed);
  QFETCH(QString, held);
  velunor::ui::testing::CalcWindowHost host;
  // The window takes ownership of its central widget, so the field is not deleted here.
  auto* field = new MaskEdit(&host.window());
  host.window().setCentralWidget(field);
  field->setEditMask(kDegreesMask);
  field->setMaskedText(QStringLiteral(" +000* 00' 00\""));
  field->show();
  field->setFocus();
  field->setCursorPosition(cursor);
  QTest::keyClicks(field, typed);
  QCOMPARE(field->maskedText(), held);
}

// The text must be set before the focus arrives, since the text held at that moment is what Escape
// brings back.
void PlatformTest::escapeRestoresTheFocusInTextOnlyWhenChanged() {
  velunor::ui::testing::CalcWindowHost host;
  auto* field = new MaskEdit(&host.window());
  host.window().setCentralWidget(field);
  field->setEditMask(kDegreesMask);
  field->setMaskedText(QStringLiteral(" +010* 20' 30\""));
  field->show();
  field->setFocus();
  QVERIFY(field->hasFocus());

  // The event is built and sent by hand because its accepted flag has to be read afterwards.
  // Nothing has been typed since the focus came in, so the field must leave the key unaccepted.
  QKeyEvent unchanged(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &unchanged);
  QVERIFY2(!unchanged.isAccepted(), "an Escape with nothing to undo belongs to the window");

  // From position 2 the two nines replace the first two degree digits, turning 010 into 990.
  field->setCursorPosition(2);
  QTest::keyClicks(field, QStringLiteral("99"));
  QCOMPARE(field->maskedText(), QStringLiteral(" +990* 20' 30\""));
  QKeyEvent changed(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &changed);
  QVERIFY(changed.isAccepted());
  QCOMPARE(field->maskedText(), QStringLiteral(" +010* 20' 30\""));

  // The first undo has made the text equal to the focus-in text again, so a further Escape must
  // find nothing to restore.
  QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &again);
  QVERIFY(!again.isAccepted());
}

void PlatformTest::maskChangeKeepsTheText() {
  MaskEdit field;
  field.setMaskedText(QStringLiteral(" -001* 02' 03\""));
  QCOMPARE(field.maskedText(), QStringLiteral(" -001* 02' 03\""));  // no mask: plain text
  field.setEditMask(kDegreesMask);
  QCOMPARE(field.editMask(), kDegreesMask);
  QCOMPARE(field.maskedText(), QStringLiteral(" -001* 02' 03\""));
}

// The box holds a run's lines as given, one empty line and no lines told apart, whether the
// report writes its first line first or last.
void PlatformTest::resultMemoTellsNoLinesFromOneEmptyLine() {
  using Lines = std::vector<std::string>;
  velunor::ui::ResultMemo memo;
  QVERIFY(memo.lines().isEmpty());
  for (const bool firstLineLast : {false, true}) {
    const QString steps = firstLineLast ? QStringLiteral("first line last") : QString();
    memo.showLines({""}, firstLineLast);
    QVERIFY2(memo.lines() == QStringList{QString()}, qPrintable(steps));
    memo.showLines({"", "b"}, firstLineLast);
    QVERIFY2(memo.lines() == (QStringList{QString(), QStringLiteral("b")}), qPrintable(steps));
    memo.showLines({"", ""}, firstLineLast);
    QVERIFY2(memo.lines() == (QStringList{QString(), QString()}), qPrintable(steps));
    memo.showLines(Lines{}, firstLineLast);
    QVERIFY2(memo.lines().isEmpty(), qPrintable(steps));
    memo.showLines({"", " Den je  úterý ", "x"}, firstLineLast);
    QVERIFY2(memo.lines() ==
                 (QStringList{QString(), QStringLiteral(" Den je  úterý "), QStringLiteral("x")}),
             qPrintable(steps));
    QCOMPARE(memo.toPlainText(), QStringLiteral("\n Den je  úterý \nx"));
  }
}

void PlatformTest::resultMemoClearedThroughQtForgetsItsEmptyLine_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("QPlainTextEdit::clear") << "clear";
  QTest::newRow("QPlainTextEdit::setPlainText") << "setPlainText";
  QTest::newRow("the document's clear") << "document";
}

void PlatformTest::resultMemoClearedThroughQtForgetsItsEmptyLine() {
  QFETCH(QString, how);
  velunor::ui::ResultMemo memo;
  memo.showLines({""}, false);
  QCOMPARE(memo.lines(), QStringList{QString()});

  QPlainTextEdit* base = &memo;
  if (how == u"clear") base->clear();
  if (how == u"setPlainText") base->setPlainText(QString());
  if (how == u"document") base->document()->clear();
  QVERIFY(memo.lines().isEmpty());
  memo.showLines({"a"}, false);
  QCOMPARE(memo.lines(), QStringList{QStringLiteral("a")});
}

void PlatformTest::resultMemoWrapsAndKeepsLongLinesWhole() {
  velunor::ui::ResultMemo memo;
  memo.resize(120, 200);
  memo.show();
  const std::string longLine(200, 'x');
  memo.showLines({longLine}, false);
  QCOMPARE(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QCOMPARE(memo.lines(), QStringList{QString::fromStdString(longLine)});
  QVERIFY(memo.document()->firstBlock().layout()->lineCount() > 1);
  QVERIFY(!memo.horizontalScrollBar()->isVisible());
}

void PlatformTest::warningTextNamesTheErrorType_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("text");
  QTest::newRow("overflow") << "overflow"
                            << "An EOverflow occurred";
  QTest::newRow("invalid operation") << "invalid"
                                     << "An EInvalidOp occurred";
  QTest::newRow("division by zero") << "divide"
                                    << "An EZeroDivide occurred";
  QTest::newRow("other exception") << "runtime"
                                   << "An runtime_error occurred";
}

// The error is caught as std::exception, so the name in the text has to come from the object's
// actual type. It appears without its namespace, and the article is "An" for every type, hence "An
// runtime_error".
void PlatformTest::warningTextNamesTheErrorType() {
  QFETCH(QString, kind);
  QFETCH(QString, text);
  RecordedMessageBoxes recorded;
  try {
    if (kind == u"overflow") throw velunor::EOverflow();
    if (kind == u"invalid") throw velunor::EInvalidOp();
    if (kind == u"divide") throw velunor::EZeroDivide();
    throw std::runtime_error("x");
  } catch (const std::exception& error) {
    velunor::ui::ShowWarningBox(error);
  }
  // The count is checked before the first box is read, because a failed QCOMPARE returns from the
  // test and so keeps the index from reaching into an empty list.
  QCOMPARE(recorded.boxes().size(), 1u);
  QCOMPARE(recorded.boxes()[0].kind, MessageBoxKind::kWarning);
  QCOMPARE(recorded.boxes()[0].text, text);
}

// The directory and the last extension go, the first character stays as it is, and the rest turns
// to lower case: "MdiCalc" gives "Mdicalc", while "velunor" gets no capital.
void PlatformTest::defaultTitleIsTheProgramName_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("plain") << "/usr/bin/velunor"
                         << "velunor";
  QTest::newRow("upper case with extension") << "/opt/VELUNOR.EXE"
                                             << "Velunor";
  QTest::newRow("mixed case") << "build/ui/app/MdiCalc"
                              << "Mdicalc";
  QTest::newRow("only the last extension goes") << "/x/my.tool.bin"
                                                << "my.tool";
  QTest::newRow("nothing") << ""
                           << "";
}

void PlatformTest::defaultTitleIsTheProgramName() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(velunor::ui::DefaultTitle(path), title);
}

// The full stop is added only after a letter or a digit, with č counting as a letter. Text ending
// in punctuation or a blank, and empty text, stays as it is.
void PlatformTest::errorBoxTextEndsInAFullStop_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("text");
  QTest::newRow("letter") << "Floating point overflow"
                          << "Floating point overflow.";
  QTest::newRow("digit") << "Error 42"
                         << "Error 42.";
  QTest::newRow("Czech letter") << "Chyba č"
                                << "Chyba č.";
  QTest::newRow("full stop") << "Done."
                             << "Done.";
  QTest::newRow("question mark") << "What?"
                                 << "What?";
  QTest::newRow("blank") << "Trailing "
                         << "Trailing ";
  QTest::newRow("empty") << ""
                         << "";
}

void PlatformTest::errorBoxTextEndsInAFullStop() {
  QFETCH(QString, message);
  QFETCH(QString, text);
  QCOMPARE(velunor::ui::ErrorBoxText(message), text);
}

void PlatformTest::exceptionInAnEventHandlerEndsInTheErrorBox() {
  ThrowingObject thrower;
  // The error box takes its caption from the application's title, so the title is fixed here
  // rather than left to the name of the test program.
  velunor::ui::Application::instance()->setTitle(QStringLiteral("Velunor"));
  RecordedMessageBoxes recorded;

  QEvent sent(kThrowEvent);
  // sendEvent runs the handler before it returns, so the box is already recorded on the next line.
  // The event stays with the caller and can live on the stack, whereas postEvent below takes
  // ownership and needs one from the heap.
  QCoreApplication::sendEvent(&thrower, &sent);
  QCOMPARE(recorded.boxes().size(), 1u);
  QCOMPARE(recorded.boxes()[0].kind, MessageBoxKind::kError);
  QCOMPARE(recorded.boxes()[0].caption, QStringLiteral("Velunor"));
  QCOMPARE(recorded.boxes()[0].text, QStringLiteral("Floating point division by zero."));

  // The event loop goes on after an error as well.
  QCoreApplication::postEvent(&thrower, new QEvent(kThrowEvent));
  QCoreApplication::processEvents();
  QCOMPARE(recorded.boxes().size(), 2u);
}

void PlatformTest::caughtErrorEndsInTheBoxAsked_data() {
  QTest::addColumn<QString>("thrown");
  QTest::addColumn<bool>("warning");  // else the default error handler
  QTest::addColumn<QString>("text");
  QTest::newRow("overflow, default handler") << "overflow" << false << "Floating point overflow.";
  QTest::newRow("overflow, warning box") << "overflow" << true << "An EOverflow occurred";
  QTest::newRow("library error, default handler")
      << "out_of_range" << false << "field number out of 1..4.";
  QTest::newRow("library error, warning box")
      << "out_of_range" << true << "An out_of_range occurred";
  // An int has no message or type name to show, so the default handler reports a general text, and
  // the warning box names it as a runtime_error.
  QTest::newRow("no std::exception, default handler") << "int" << false << "Unknown error.";
  QTest::newRow("no std::exception, warning box") << "int" << true << "An runtime_error occurred";
}

void PlatformTest::caughtErrorEndsInTheBoxAsked() {
  QFETCH(QString, thrown);
  QFETCH(bool, warning);
  QFETCH(QString, text);
  velunor::ui::Application::instance()->setTitle(QStringLiteral("Velunor"));
  RecordedMessageBoxes recorded;
  bool after = false;
  // RunCatching returns false when the work it was given threw, so a caller can tell a failed run
  // from a finished one after the box has been shown.
  const bool completed = velunor::ui::RunCatching(
      warning ? velunor::ui::ErrorEnd::kWarningBox : velunor::ui::ErrorEnd::kDefaultHandler, [&] {
        if (thrown == u"overflow") throw velunor::EOverflow();
        if (thrown == u"out_of_range") throw std::out_of_range("field number out of 1..4");
        throw 42;
        after = true;
      });
  QVERIFY(!completed);
  QVERIFY(!after);
  QCOMPARE(recorded.boxes().size(), 1u);
  QCOMPARE(recorded.boxes()[0].kind, warning ? MessageBoxKind::kWarning : MessageBoxKind::kError);
  // A warning box has no caption of its own; only the default handler uses the application's
  // title.
  QCOMPARE(recorded.boxes()[0].caption, warning ? QString() : QStringLiteral("Velunor"));
  QCOMPARE(recorded.boxes()[0].text, text);
}

void PlatformTest::guardedSlotRunsAndItsErrorEndsInTheErrorBox() {
  RecordedMessageBoxes recorded;
  QPushButton button;
  int runs = 0;
  // The counter goes up before the throw, so the failing second click counts as well. The third
  // click shows that the connection survives an error, and the single box that only the second
  // click raised one.
  QObject::connect(&button, &QPushButton::clicked, velunor::ui::Guarded([&runs] {
    if (++runs == 2) throw velunor::EInvalidOp();
  }));
  button.click();
  QCOMPARE(runs, 1);
  QVERIFY(recorded.boxes().empty());
  button.click();
  button.click();
  QCOMPARE(runs, 3);
  QCOMPARE(recorded.boxes().size(), 1u);
  QCOMPARE(recorded.boxes()[0].kind, MessageBoxKind::kError);
  QCOMPARE(recorded.boxes()[0].text, QStringLiteral("Invalid floating point operation."));
}

void PlatformTest::hintChangedOnlyWhenTheHintChanges() {
  auto* application = velunor::ui::Application::instance();
  // The hint is emptied before the spy is attached, so a hint left by an earlier test cannot add
  // to the count. Of the three calls that follow, the repeated one emits nothing, which leaves two
  // signals.
  application->setHint(QString());
  QSignalSpy changed(application, &velunor::ui::Application::hintChanged);
  application->setHint(QStringLiteral("Loxodroma, ortodroma"));
  application->setHint(QStringLiteral("Loxodroma, ortodroma"));
  application->setHint(QString());
  QCOMPARE(changed.count(), 2);
  QCOMPARE(changed[0][0].toString(), QStringLiteral("Loxodroma, ortodroma"));
  QCOMPARE(application->hint(), QString());
}

void PlatformTest::plainMessageCarriesTheReportsText() {
  RecordedMessageBoxes recorded;
  // The report's text must reach the box unaltered: outer blanks kept, Czech letters intact and no
  // full stop added, unlike the text of an error box.
  velunor::ui::ShowPlainMessage(" Nebyl ještě zaveden řehořský kalendář ");
  QCOMPARE(recorded.boxes().size(), 1u);
  QCOMPARE(recorded.boxes()[0].kind, MessageBoxKind::kPlain);
  QCOMPARE(recorded.boxes()[0].text, QStringLiteral(" Nebyl ještě zaveden řehořský kalendář "));
}

void PlatformTest::messageBoxNeverExceedsTheScreen_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("shownStart");  // what the box's text begins with
  const QString zoneTail = QStringLiteral(
      " (název z databáze pásem jako Europe/Prague, seznam vypíše příkaz timedatectl "
      "list-timezones; nebo posun jako +01:00, nebo UTC) ");
  QTest::newRow("10,000-character zone name")
      << QStringLiteral(" Neznámé časové pásmo: \"Europe/") + QString(10000, u'x') +
             QStringLiteral("\"") + zoneTail
      << QStringLiteral(" Neznámé časové pásmo: \"Europe/xxxx");
  QTest::newRow("10,000-digit date")
      << QStringLiteral(" Chybně zadané datum: \"") + QString(10000, u'7') +
             QStringLiteral("\" (rok-měsíc-den jako 2026-12-15, nebo den.měsíc.rok) ")
      << QStringLiteral(" Chybně zadané datum: \"7777");
  QTest::newRow("10,000 words, no quotes")
      << QStringLiteral("slovo ").repeated(10000) << QStringLiteral("slovo slovo");
  QTest::newRow("a short message") << QStringLiteral(" Chybně zadané číslo: \"4,5\" ")
                                   << QStringLiteral(" Chybně zadané číslo: \"4,5\" ");
  QTest::newRow("a right-to-left override")
      << QStringLiteral(
             " Neznámé časové pásmo: \"\u202e"
             "Europe\u00a0\" ")
      << QStringLiteral(" Neznámé časové pásmo: \"\\u202eEurope\\u00a0\" ");
}

void PlatformTest::messageBoxNeverExceedsTheScreen() {
  QFETCH(QString, text);
  QFETCH(QString, shownStart);
  const std::unique_ptr<QMessageBox> box =
      velunor::ui::MakeMessageBox({MessageBoxKind::kPlain, QString(), text}, nullptr);
  box->show();
  QCoreApplication::processEvents();
  const QSize screen = box->screen()->availableGeometry().size();
  QVERIFY2(box->frameGeometry().width() <= screen.width() &&
               box->frameGeometry().height() <= screen.height(),
           qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                          .arg(box->frameGeometry().width())
                          .arg(box->frameGeometry().height())
                          .arg(screen.width())
                          .arg(screen.height())));
  QVERIFY(box->text().startsWith(shownStart));
  if (text.size() < velunor::ui::kMostRunCharacters) {
    QCOMPARE(box->text(), shownStart);
  } else {
    // Cut with an ellipsis, and whatever follows the field's closing quote kept.
    QVERIFY(box->text().contains(QChar(0x2026)));
    const qsizetype close = text.lastIndexOf(u'"');
    if (close >= 0) QVERIFY(box->text().endsWith(text.mid(close)));
  }
  box->close();
}

// The application object is made here, not by QTEST_MAIN, because the tests need velunor's own
// Application with its title, hint and error handling. It must exist before the first widget and
// outlive the test object.
int main(int argc, char** argv) {
  velunor::ui::Application application(argc, argv);
  PlatformTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "platform_test.moc"
