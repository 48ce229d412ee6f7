// Pasting into the calculation window's boxes, in the real main window: plain text whatever the
// clipboard holds, a result box that stays quick whatever line it is given, and fields that say
// when they cannot take all of a text.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <vector>

#include "calcwindow/astr_form.h"
#include "mainwindow/mdi_zakl_form.h"
#include "platform/application.h"
#include "platform/long_lines.h"
#include "platform/mask_edit.h"
#include "platform/message_boxes.h"
#include "platform/plain_paste.h"
#include "platform/result_memo.h"
#include "ui_test_support.h"

using velunor::ui::FitPasteToLines;
using velunor::ui::kLongestFieldText;
using velunor::ui::kLongestWrappedLine;
using velunor::ui::kMostPastedLines;
using velunor::ui::MaskEdit;
using velunor::ui::MessageBoxKind;
using velunor::ui::MessageBoxRequest;
using velunor::ui::ResultMemo;
using velunor::ui::TAstrForm1;
using velunor::ui::TMdiZaklForm;

namespace {

using velunor::ui::testing::Named;

// Puts data of the given formats on the clipboard; no format at all is what an empty desktop
// clipboard looks like to Qt under X11.
void SetClipboard(const QStringList& formats, const QStringList& contents) {
  // The clipboard takes ownership of the object, so it is allocated without a parent and not
  // deleted here. The two lists run in parallel: contents[i] is the data of formats[i] and must
  // exist for each format. With empty lists the loop does not run and the data carries no format.
  auto* data = new QMimeData;
  for (qsizetype i = 0; i < formats.size(); ++i) data->setData(formats[i], contents[i].toUtf8());
  QGuiApplication::clipboard()->setMimeData(data);
}

// Keys are handled, and what follows each edit (the box's own second look at its lines, a
// message) done.
void PressKey(QWidget* box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(box, key, modifiers);
  QCoreApplication::processEvents();
}

void PressPaste(QWidget* box) {
  // Focus given without a reason leaves a field's selection alone, so a Ctrl+A pressed before this
  // call still decides what the paste replaces.
  box->setFocus();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  // Messages about the paste come once it is done.
  QCoreApplication::processEvents();
}

// The masked field is tried before the plain QLineEdit, so that its maskedText() is compared and
// not its text(). The box must be one of the three kinds, since the last cast is used unchecked.
QString TextOf(QWidget* box) {
  if (auto* memo = qobject_cast<ResultMemo*>(box)) return memo->toPlainText();
  if (auto* masked = qobject_cast<MaskEdit*>(box)) return masked->maskedText();
  return qobject_cast<QLineEdit*>(box)->text();
}

// A long number that reads as 1.5, and as something else once cut.
QString LongNumber(qsizetype length) { return QString(length - 3, u'0') + QStringLiteral("1.5"); }

}  // namespace

// Every test gets a new main window with one calculation window open in it. Messages go to boxes_
// instead of the screen, so a test can check both their text and that none came.
class PasteTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void pasteAfterAnEmptyClipboardArrives();
  void pasteTakesOnlyThePlainText_data();
  void pasteTakesOnlyThePlainText();
  void contextMenuPasteTakesOnlyThePlainText();
  void pasteIsUndoneAsBefore();

  void pasteFitsTheLinesABoxLaysOutQuickly_data();
  void pasteFitsTheLinesABoxLaysOutQuickly();
  void megabytePasteIsCutAndSaidSo_data();
  void megabytePasteIsCutAndSaidSo();
  void boxStopsWrappingOnlyWhileALineIsTooLong();

  void fieldSaysWhenItCutsAPaste_data();
  void fieldSaysWhenItCutsAPaste();
  void keyTypedIntoAFullFieldIsTurnedAwayWithAMessage();

 private:
  std::vector<MessageBoxRequest> boxes_;
  // The handler captures this and writes to boxes_, so it is installed after boxes_ is emptied and
  // removed at the end of each test.
  std::unique_ptr<velunor::ui::ScopedMessageBoxHandler> recordBoxes_;
  std::unique_ptr<TMdiZaklForm> main_;
  // This pointer and the two below own nothing: the widgets belong to the window in main_, and the
  // pointers are valid only from init() until cleanup() resets it.
  TAstrForm1* form_ = nullptr;
  ResultMemo* memo_ = nullptr;
  QLineEdit* edit1_ = nullptr;
};

void PasteTest::init() {
  boxes_.clear();
  // The handler stands before the window is built, so a message raised while it opens is recorded
  // too.
  recordBoxes_ = std::make_unique<velunor::ui::ScopedMessageBoxHandler>(
      [this](const MessageBoxRequest& request) { boxes_.push_back(request); });
  main_ = std::make_unique<TMdiZaklForm>();
  // The unique_ptr owns the window; if closing it deleted it as well, cleanup() would delete it a
  // second time.
  main_->setAttribute(Qt::WA_DeleteOnClose, false);
  main_->show();
  QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
  main_->Loxodroma1Click();
  // subWindowList() is in order of creation by default, so last() is the window the click has just
  // opened.
  form_ = qobject_cast<TAstrForm1*>(main_->mdiArea()->subWindowList().last()->widget());
  QVERIFY(form_ != nullptr);
  memo_ = Named<ResultMemo>(form_, QStringLiteral("Memo1"));
  edit1_ = Named<QLineEdit>(form_, QStringLiteral("Edit1"));
  // The clipboard outlives a test, so what an earlier test or row put there is dropped.
  QGuiApplication::clipboard()->clear();
}

void PasteTest::cleanup() {
  // The window goes first, while the handler is still in place for anything it may say on its way
  // out.
  main_.reset();
  recordBoxes_.reset();
}

// On Qt 6.4.2 Qt's own paste into a QPlainTextEdit crashes on clipboard data without a format.
void PasteTest::pasteAfterAnEmptyClipboardArrives() {
  SetClipboard({}, {});
  PressPaste(memo_);
  QCOMPARE(memo_->toPlainText(), QString());

  edit1_->setFocus();
  // Ctrl+A makes the typed number replace whatever the field holds; the second one below selects
  // the number for Ctrl+C. The paste that follows shows that the box still works after the empty
  // clipboard.
  QTest::keyClick(edit1_, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit1_, QStringLiteral("49.5"));
  QTest::keyClick(edit1_, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit1_, Qt::Key_C, Qt::ControlModifier);
  PressPaste(memo_);
  QCOMPARE(memo_->toPlainText(), QStringLiteral("49.5"));
  QVERIFY(boxes_.empty());
}

// The formats and contents columns are the parallel lists that SetClipboard() takes, and box is an
// object name in the form.
void PasteTest::pasteTakesOnlyThePlainText_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QStringList>("formats");
  QTest::addColumn<QStringList>("contents");
  QTest::addColumn<QString>("pasted");  // the box's text after pasting over all of it

  const QString markdown = QStringLiteral("**49** _30_ `x`");
  const QStringList markdownFirst = {QStringLiteral("text/markdown"), QStringLiteral("text/plain")};
  const QStringList htmlAndPlain = {QStringLiteral("text/html"), QStringLiteral("text/plain")};
  // This is already in the form the masked field shows, so it must come back character for
  // character.
  const QString masked = QStringLiteral(" -012* 30' 15\"");

  // Qt's own paste into the result box would read this as Markdown: "49 30 x".
  QTest::newRow("markdown, result box")
      << "Memo1" << markdownFirst << QStringList{markdown, markdown} << markdown;
  QTest::newRow("markdown, field")
      << "Edit1" << markdownFirst << QStringList{markdown, markdown} << markdown;
  QTest::newRow("markdown, masked field")
      << "MaskEdit1" << markdownFirst << QStringList{masked, masked} << masked;
  // The two formats hold different texts on purpose: "7" can only have come from the plain text,
  // while "49" would mean that the HTML was read.
  QTest::newRow("html and plain, result box")
      << "Memo1" << htmlAndPlain << QStringList{QStringLiteral("<b>49</b>"), QStringLiteral("7")}
      << "7";
  QTest::newRow("html and plain, field")
      << "Edit1" << htmlAndPlain << QStringList{QStringLiteral("<b>49</b>"), QStringLiteral("7")}
      << "7";
  // Nothing to paste: the box keeps its text.
  QTest::newRow("html only, result box") << "Memo1" << QStringList{QStringLiteral("text/html")}
                                         << QStringList{QStringLiteral("<b>49</b>")} << "Memo1";
  // Only the line break changes, from \r\n to the \n with which toPlainText() separates lines. The
  // tab and the escape character must survive as they are.
  QTest::newRow("Czech, tabs and escapes, result box")
      << "Memo1" << QStringList{QStringLiteral("text/plain")}
      << QStringList{QStringLiteral("Výsledky:\tžluťoučký kůň\x1b[2J\r\nÚterý")}
      << QStringLiteral("Výsledky:\tžluťoučký kůň\x1b[2J\nÚterý");
  // A single-line field keeps the line break in its text; it neither stops there nor turns it into
  // a blank.
  QTest::newRow("Czech and a line break, field")
      << "Edit1" << QStringList{QStringLiteral("text/plain")}
      << QStringList{QStringLiteral("49,5\nšířka")} << QStringLiteral("49,5\nšířka");
  // The valid text is followed by 1,048,576 nines. What lies beyond the mask is dropped, and
  // without a message, since the test wants none for any row.
  QTest::newRow("a megabyte, masked field")
      << "MaskEdit1" << QStringList{QStringLiteral("text/plain")}
      << QStringList{masked + QString(1 << 20, u'9')} << masked;
}

void PasteTest::pasteTakesOnlyThePlainText() {
  QFETCH(QString, box);
  QFETCH(QStringList, formats);
  QFETCH(QStringList, contents);
  QFETCH(QString, pasted);
  // Rows for a masked field first switch the form to the input kind that uses these fields. This
  // comes before the focus and the selection, because the switch empties the fields.
  if (box.startsWith(QLatin1String("MaskEdit"))) {
    Named<QRadioButton>(form_, QStringLiteral("RadioButton1"))->click();
  }
  QWidget* target = Named<QWidget>(form_, box);
  // A known text lets the HTML-only row prove that nothing was replaced, even though the whole
  // text is selected when Ctrl+V comes.
  if (target == memo_) memo_->setPlainText(QStringLiteral("Memo1"));
  target->setFocus();
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  SetClipboard(formats, contents);
  PressPaste(target);
  QCOMPARE(TextOf(target), pasted);
  QVERIFY(boxes_.empty());
}

void PasteTest::contextMenuPasteTakesOnlyThePlainText() {
  // Read as Markdown, the heading mark and the list dash would vanish from the box's text.
  const QString markdown = QStringLiteral("# Rozdíl\n\n- 49*");
  SetClipboard({QStringLiteral("text/markdown"), QStringLiteral("text/plain")},
               {markdown, markdown});
  // The caller owns the menu that createStandardContextMenu() returns.
  std::unique_ptr<QMenu> menu(memo_->createStandardContextMenu());
  // The entry is found by its object name, so the language of the menu does not matter.
  QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
  QVERIFY(paste != nullptr);
  QVERIFY(paste->isEnabled());
  paste->trigger();
  QCOMPARE(memo_->toPlainText(), markdown);

  // With nothing but a format the box cannot paste, the menu offers no paste.
  SetClipboard({QStringLiteral("text/html")}, {QStringLiteral("<i>x</i>")});
  // Whether paste is enabled is settled when the menu is built, so the changed clipboard needs a
  // new menu.
  menu.reset(memo_->createStandardContextMenu());
  QVERIFY(!menu->findChild<QAction*>(QStringLiteral("edit-paste"))->isEnabled());
}

void PasteTest::pasteIsUndoneAsBefore() {
  memo_->setFocus();
  QTest::keyClicks(memo_, QStringLiteral("ab"));
  QGuiApplication::clipboard()->setText(QStringLiteral("cd"));
  PressPaste(memo_);
  QTest::keyClicks(memo_, QStringLiteral("e"));
  QCOMPARE(memo_->toPlainText(), QStringLiteral("abcde"));
  // As with Qt's own paste, the typing before it is a step of its own.
  memo_->undo();
  QCOMPARE(memo_->toPlainText(), QStringLiteral("ab"));
  memo_->undo();
  QCOMPARE(memo_->toPlainText(), QString());
}

void PasteTest::pasteFitsTheLinesABoxLaysOutQuickly_data() {
  QTest::addColumn<QString>("text");
  // The columns before and after count the characters already standing on the line to the left and
  // right of the insertion point. They take room from the first and the last line of the paste.
  QTest::addColumn<int>("before");
  QTest::addColumn<int>("after");
  QTest::addColumn<QString>("fitted");  // at most 3 lines of at most 5 characters
  QTest::addColumn<bool>("cut");

  QTest::newRow("fits") << "ab" << 1 << 1 << "ab" << false;
  QTest::newRow("fills the line exactly") << "abc" << 1 << 1 << "abc" << false;
  QTest::newRow("too long") << "abcdefg" << 0 << 0 << "abcde" << true;
  // 2 characters before and 1 after leave 5 - 3 = 2 for the paste, hence "ab".
  QTest::newRow("shares its line with the text around") << "abcdefg" << 2 << 1 << "ab" << true;
  QTest::newRow("no room left") << "abc" << 5 << 0 << "" << true;
  // 4 + 3 is already over 5, so the room would be negative; it counts as none and the result is
  // empty.
  QTest::newRow("line already longer than allowed") << "abc" << 4 << 3 << "" << true;
  // The first line has 5 - 1 = 4 characters left, the middle one all 5, and the last 5 - 4 = 1.
  QTest::newRow("first line shares with before, last with after")
      << "abcdefg\nhijklmn\nopqrstu" << 1 << 4 << "abcd\nhijkl\no" << true;
  // \r\n counts as one break, and each kept break stays as it was written. The third line ends at
  // U+2029, and everything from there on is dropped.
  QTest::newRow("all kinds of line break")
      << QStringLiteral("abcdefg\r\nhijklmn\ropqrstu\u2029vwxyz12\uFDD0345678") << 0 << 0
      << QStringLiteral("abcde\r\nhijkl\ropqrs") << true;
  QTest::newRow("frame marks end lines") << QStringLiteral("a\u2029bcdefgh\uFDD1c") << 0 << 0
                                         << QStringLiteral("a\u2029bcdef\uFDD1c") << true;
  // U+2028 counts as a character of its line: two letters, the separator and two more letters make
  // 5.
  QTest::newRow("a line separator does not end a line")
      << QStringLiteral("ab\u2028cdefg") << 0 << 0 << QStringLiteral("ab\u2028cd") << true;
  // The emoji takes two UTF-16 units. Only one unit is left after "abcd", so the pair is dropped
  // whole instead of being cut in half.
  QTest::newRow("surrogate pair kept whole")
      << QStringLiteral("abcd\U0001F600") << 0 << 0 << "abcd" << true;
  QTest::newRow("surrogate pair that fits")
      << QStringLiteral("abc\U0001F600") << 0 << 0 << QStringLiteral("abc\U0001F600") << false;
  QTest::newRow("as many lines as allowed") << "a\nb\nc" << 0 << 0 << "a\nb\nc" << false;
  QTest::newRow("more lines than allowed") << "a\nb\nc\nd" << 0 << 0 << "a\nb\nc" << true;
  // The text after the insertion point joins the last line that is kept, here the third, and not
  // the dropped fourth: 5 - 2 = 3 leaves "cde".
  QTest::newRow("last line kept shares with after")
      << "a\nb\ncdefgh\nd" << 0 << 2 << "a\nb\ncde" << true;
  // Three breaks make four empty lines, so one break goes. The full line around the paste does not
  // matter, since empty lines add nothing to it.
  QTest::newRow("a break after the last line kept") << "\n\n\n" << 5 << 5 << "\n\n" << true;
  QTest::newRow("empty lines") << "\n\n" << 5 << 5 << "\n\n" << false;
  QTest::newRow("empty text") << "" << 9 << 9 << "" << false;
}

void PasteTest::pasteFitsTheLinesABoxLaysOutQuickly() {
  QFETCH(QString, text);
  QFETCH(int, before);
  QFETCH(int, after);
  QFETCH(QString, fitted);
  QFETCH(bool, cut);
  const velunor::ui::FittedPaste result = FitPasteToLines(text, before, after, 5, 3);
  QCOMPARE(result.text, fitted);
  QCOMPARE(result.cut, cut);
  // An empty result is still not null, even when everything was cut, while a null text stays null.
  QVERIFY(!result.text.isNull());
  QVERIFY(FitPasteToLines(QString(), 0, 0, 5, 3).text.isNull());
}

// Qt would spend about 30 s laying out the line, and as long again on each key; the line breaks
// would take it some 10 s to insert.
void PasteTest::megabytePasteIsCutAndSaidSo_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("pasted");  // the lines after the first one, which was there
  QTest::newRow("one line") << QString(1 << 20, u'7')
                            << QStringList{QString(kLongestWrappedLine, u'7')};
  QTest::newRow("line breaks") << QString(1 << 20, u'\n')
                               << QStringList(kMostPastedLines, QString());
  // Exactly as many lines as allowed, then one more: a single line too many must also be cut and
  // reported.
  QStringList czech(kMostPastedLines, QStringLiteral("Výsledky: žluťoučký kůň"));
  QTest::newRow("Czech lines") << (czech.join(u'\n') + QStringLiteral("\nnavíc")) << czech;
}

void PasteTest::megabytePasteIsCutAndSaidSo() {
  QFETCH(QString, text);
  QFETCH(QStringList, pasted);
  // The trailing break leaves the cursor on an empty last line, so the paste shares its line with
  // nothing and a line of full length fits.
  memo_->setPlainText(QStringLiteral("Azimut: \n"));
  memo_->moveCursor(QTextCursor::End);
  QGuiApplication::clipboard()->setText(text);
  PressPaste(memo_);
  QCOMPARE(memo_->lines(), QStringList{QStringLiteral("Azimut: ")} + pasted);
  QCOMPARE(memo_->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QCOMPARE(int(boxes_.size()), 1);
  QVERIFY(boxes_[0].kind == MessageBoxKind::kPlain);
  // The limits are written out here, while the rows use the constants, so a changed limit means
  // looking at this text too.
  QCOMPARE(
      boxes_[0].text,
      QStringLiteral("Vložený text byl zkrácen na nejvýše 10000 řádků o nejvýše 5000 znacích."));

  // The box stays editable.
  QTest::keyClick(memo_, Qt::Key_Return);
  QTest::keyClicks(memo_, QStringLiteral("ok"));
  QCOMPARE(memo_->lines().last(), QStringLiteral("ok"));
}

void PasteTest::boxStopsWrappingOnlyWhileALineIsTooLong() {
  // Two lines that fit, pasted without a word, then joined into one that does not.
  const QString half(kLongestWrappedLine / 2 + 1, u'x');
  QGuiApplication::clipboard()->setText(half + QStringLiteral("\n") + half);
  PressPaste(memo_);
  QCOMPARE(memo_->lines().size(), 2);
  QCOMPARE(memo_->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QVERIFY(boxes_.empty());

  memo_->moveCursor(QTextCursor::Start);
  memo_->moveCursor(QTextCursor::EndOfBlock);
  PressKey(memo_, Qt::Key_Delete);
  QCOMPARE(memo_->lines(), QStringList{half + half});
  QCOMPARE(memo_->lineWrapMode(), QPlainTextEdit::NoWrap);
  PressKey(memo_, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(memo_->lines().size(), 2);
  QCOMPARE(memo_->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  memo_->redo();
  QCoreApplication::processEvents();
  QCOMPARE(memo_->lineWrapMode(), QPlainTextEdit::NoWrap);
  PressKey(memo_, Qt::Key_Return);
  QCOMPARE(memo_->lineWrapMode(), QPlainTextEdit::WidgetWidth);

  // Typing on at the end of a full line.
  QGuiApplication::clipboard()->setText(QStringLiteral("\n") + QString(kLongestWrappedLine, u'y'));
  memo_->moveCursor(QTextCursor::End);
  PressPaste(memo_);
  QCOMPARE(memo_->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  PressKey(memo_, Qt::Key_Y);
  QCOMPARE(memo_->lineWrapMode(), QPlainTextEdit::NoWrap);
  PressKey(memo_, Qt::Key_Backspace);
  QCOMPARE(memo_->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  PressKey(memo_, Qt::Key_Y);
  QCOMPARE(memo_->lineWrapMode(), QPlainTextEdit::NoWrap);
  QVERIFY(boxes_.empty());

  // The reports' lines that follow are wrapped as ever.
  memo_->showLines({std::string(200, 'r')}, false);
  QCoreApplication::processEvents();
  QCOMPARE(memo_->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void PasteTest::fieldSaysWhenItCutsAPaste_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<bool>("cut");
  QTest::newRow("fits exactly") << kLongestFieldText << false;
  QTest::newRow("one too many") << kLongestFieldText + 1 << true;
  QTest::newRow("a megabyte") << (1 << 20) << true;
}

void PasteTest::fieldSaysWhenItCutsAPaste() {
  QFETCH(int, length);
  QFETCH(bool, cut);
  // The number ends in 1.5, so losing only its last character makes it read as 1. A cut is
  // therefore never left unsaid.
  const QString number = LongNumber(length);
  QGuiApplication::clipboard()->setText(number);
  edit1_->setFocus();
  // The paste must replace the field's old text, which would otherwise take up room and make the
  // row that fits exactly fail.
  QTest::keyClick(edit1_, Qt::Key_A, Qt::ControlModifier);
  PressPaste(edit1_);
  QCOMPARE(edit1_->text(), number.left(kLongestFieldText));
  if (!cut) {
    QVERIFY(boxes_.empty());
    return;
  }
  QCOMPARE(int(boxes_.size()), 1);
  QVERIFY(boxes_[0].kind == MessageBoxKind::kPlain);
  QCOMPARE(boxes_[0].text,
           QStringLiteral("Text se do pole nevešel celý: pole pojme nejvýše 32767 znaků."));
}

void PasteTest::keyTypedIntoAFullFieldIsTurnedAwayWithAMessage() {
  edit1_->setText(QString(kLongestFieldText, u'1'));
  edit1_->setFocus();
  // setText() left the cursor at the end of a full field, so there is no room for this key and the
  // text must not change.
  QTest::keyClick(edit1_, Qt::Key_5);
  QCoreApplication::processEvents();
  QCOMPARE(edit1_->text(), QString(kLongestFieldText, u'1'));
  QCOMPARE(int(boxes_.size()), 1);
  QCOMPARE(boxes_[0].text, velunor::ui::FieldCutMessage());

  // Backspace frees one place and the next 5 takes it. The count of messages stays at 1, so
  // neither key adds one.
  QTest::keyClick(edit1_, Qt::Key_Backspace);
  QTest::keyClick(edit1_, Qt::Key_5);
  QCoreApplication::processEvents();
  QCOMPARE(edit1_->text(), QString(kLongestFieldText - 1, u'1') + QStringLiteral("5"));
  QCOMPARE(int(boxes_.size()), 1);
}

int main(int argc, char** argv) {
  // The application object must exist before any widget and outlive them all, so it is declared
  // first. qExec() returns the number of failed tests, which becomes the exit code.
  velunor::ui::Application application(argc, argv);
  PasteTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "paste_test.moc"
