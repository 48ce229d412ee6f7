// The platform layer's workarounds for forms: self-sizing labels in the form font, the dialog
// keys and Tab cycle of an MDI child, toolbar gaps, and SVG pictures.

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <memory>

#include "platform/application.h"
#include "platform/form_font.h"
#include "platform/mdi_child_form.h"
#include "platform/outer_size.h"
#include "platform/svg_picture.h"
#include "platform/tool_bar.h"
#include "ui_test_support.h"

using velunor::ui::MdiChildForm;
using velunor::ui::testing::CalcWindowHost;
using velunor::ui::testing::RunDeferredDeletes;

namespace {

// A form with a field, a second field, a multi-line text box, a default, a cancel and a third
// button, in this Tab order, and a page control with hidden tabs holding one more field.
class KeysForm : public MdiChildForm {
 public:
  KeysForm() {
    int top = 0;
    // Qt adds a widget to the window's focus chain when it gets its parent, so the order of this
    // list is the Tab order.
    for (QWidget* widget : std::initializer_list<QWidget*>{field, secondField, textBox, okButton,
                                                           cancelButton, otherButton}) {
      widget->setParent(this);
      widget->setGeometry(0, top, 120, 24);
      // Each control is 24 high with a gap of 2. The sixth starts at 130 and ends at 154, clear of
      // the page control at 160.
      top += 26;
    }
    auto* page = new QWidget;
    pageField->setParent(page);
    pages->addTab(page, QStringLiteral("page"));
    // A visible tab bar could take the focus itself and would be one more stop for the Tab key.
    pages->tabBar()->hide();
    pages->setParent(this);
    pages->setGeometry(0, 160, 120, 40);
    setDefaultButton(okButton);
    setCancelButton(cancelButton);
    resize(140, 200);
  }

  using MdiChildForm::destroyOnClose;

  // The controls are created without a parent and get one in the constructor; from then on the
  // form deletes them.
  QLineEdit* field = new QLineEdit;
  QLineEdit* secondField = new QLineEdit;
  QPlainTextEdit* textBox = new QPlainTextEdit;
  QPushButton* okButton = new QPushButton(QStringLiteral("OK"));
  QPushButton* cancelButton = new QPushButton(QStringLiteral("Cancel"));
  QPushButton* otherButton = new QPushButton(QStringLiteral("Other"));
  QTabWidget* pages = new QTabWidget;
  QLineEdit* pageField = new QLineEdit;
};

// An SVG drawing 24 × 12 filled with one colour.
QByteArray Drawing(const char* colour) {
  // The drawing is twice as wide as it is high, the proportion behind the sizes the tests expect.
  // The colour goes into the fill attribute unchanged, so it must be one that SVG understands.
  return QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="12" )"
                    R"(viewBox="0 0 24 12"><rect width="24" height="12" fill=")") +
         colour + R"("/></svg>)";
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& contents) {
  const QString path = dir.filePath(name);
  QFile file(path);
  // A short write counts as a failure too. The program stops here, since a broken drawing would
  // make later checks fail for the wrong reason.
  if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
  // The file object is destroyed on return, which closes the file, so its contents are on disk
  // before the caller opens the path.
  return path;
}

}  // namespace

class PlatformFormsTest : public QObject {
  Q_OBJECT

 private slots:
  void selfSizedLabelHoldsItsTextsInkAndAdvance_data();
  void selfSizedLabelHoldsItsTextsInkAndAdvance();
  void formFontReachesEveryControl();

  void dialogKeysOfAnMdiChild_data();
  void dialogKeysOfAnMdiChild();
  void tabCyclesThroughTheFormsOwnControls();
  void closingClosesTheSubwindowAndDestroysIt();

  void toolBarItemsStandSideBySide();
  void outerSizeIsTheFramesOnceThePlatformReportsIt();

  void svgIconKeepsTheDrawingsProportions();
  void svgIconDrawsTheDisabledDrawingOrGreysTheNormalOne();
  void svgIconIsSharpAtAPixelRatioOfTwo();
  void svgPictureIsCentredAndPassesClicksOn();

 private:
  // All the tests share this folder, and some write the same file names. WriteFile() replaces what
  // is there, so no test depends on another having run; the folder is removed with the object.
  QTemporaryDir dir_;
};

void PlatformFormsTest::selfSizedLabelHoldsItsTextsInkAndAdvance_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("italic");
  QTest::newRow("short") << "(1.)" << false;
  QTest::newRow("Czech letters") << "šířku :" << false;
  QTest::newRow("leading and trailing blanks") << " Deklinaci Sl. :" << false;
  // An italic f reaches beyond its advance.
  QTest::newRow("ink beyond the advance") << "Ulf" << true;
}

void PlatformFormsTest::selfSizedLabelHoldsItsTextsInkAndAdvance() {
  QFETCH(QString, text);
  QFETCH(bool, italic);
  QWidget form;
  velunor::ui::ApplyFormFont(form);
  QLabel label(&form);
  QFont font = label.font();
  font.setItalic(italic);
  label.setFont(font);
  label.move(30, 7);
  // The long text comes first, so the label has to shrink for the second one; a label that only
  // ever grew would fail the exact width below.
  velunor::ui::SetAutoSizedText(label, QStringLiteral("a much longer text than any of them"));
  velunor::ui::SetAutoSizedText(label, text);

  const QFontMetrics metrics = label.fontMetrics();
  QCOMPARE(label.text(), text);
  // Fitting the text changes the size only and leaves the top left corner where it was.
  QCOMPARE(label.pos(), QPoint(30, 7));
  QVERIFY(label.width() >= metrics.horizontalAdvance(text));
  // right() is the last column that holds ink, so the width must be greater than it and not merely
  // equal.
  QVERIFY(label.width() > metrics.boundingRect(text).right());
  // The wider of the two measures decides. With an advance of 20 and ink up to column 21 the label
  // is 22 wide; with ink up to column 18 it is 20.
  QCOMPARE(label.width(),
           std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1));
  QVERIFY(label.height() >= metrics.height());
}

void PlatformFormsTest::formFontReachesEveryControl() {
  QWidget form;
  // One control is there before the font is set and one is made afterwards; both must end up with
  // it.
  auto* before = new QLineEdit(&form);
  velunor::ui::ApplyFormFont(form);
  auto* after = new QLabel(&form);
  const QFont expected = velunor::ui::FormFont();
  QCOMPARE(before->font(), expected);
  QCOMPARE(after->font(), expected);
  // QFontInfo describes the font really used for drawing, so this also notices a font that was
  // replaced by one of another size.
  QCOMPARE(QFontInfo(after->font()).pixelSize(), expected.pixelSize());
}

void PlatformFormsTest::dialogKeysOfAnMdiChild_data() {
  QTest::addColumn<QString>("focus");
  // The key and the modifiers travel as plain integers and are cast back in the test.
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("clicked");  // the button the key clicks, empty for none
  QTest::newRow("Return in a field") << "field" << int(Qt::Key_Return) << 0 << "ok";
  // The keypad's Enter differs from Return in both its key code and its modifier, so it has a row
  // of its own.
  QTest::newRow("keypad Enter in a field")
      << "field" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "ok";
  QTest::newRow("Escape in a field") << "field" << int(Qt::Key_Escape) << 0 << "cancel";
  // A focused button takes Return for itself, ahead of the default button.
  QTest::newRow("Return on another button") << "other" << int(Qt::Key_Return) << 0 << "other";
  QTest::newRow("Return on the cancel button") << "cancel" << int(Qt::Key_Return) << 0 << "cancel";
  QTest::newRow("Escape on another button") << "other" << int(Qt::Key_Escape) << 0 << "cancel";
  // The text box keeps both keys, so neither of the form's buttons is clicked from there.
  QTest::newRow("Return in the text box") << "text box" << int(Qt::Key_Return) << 0 << "";
  QTest::newRow("Escape in the text box") << "text box" << int(Qt::Key_Escape) << 0 << "";
  QTest::newRow("Shift+Return is no Return")
      << "field" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "";
}

void PlatformFormsTest::dialogKeysOfAnMdiChild() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, clicked);
  CalcWindowHost host;
  // Shortcuts of the main window for the same keys must not take them from the form.
  int shortcuts = 0;
  for (const QKeySequence& sequence : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Escape),
                                       QKeySequence(Qt::Key_Enter | Qt::KeypadModifier)}) {
    auto* action = new QAction(&host.window());
    action->setShortcut(sequence);
    host.window().addAction(action);
    connect(action, &QAction::triggered, [&shortcuts] { ++shortcuts; });
  }
  auto* form = new KeysForm;
  host.area()->addSubWindow(form)->show();
  QSignalSpy ok(form->okButton, &QPushButton::clicked);
  QSignalSpy cancel(form->cancelButton, &QPushButton::clicked);
  QSignalSpy other(form->otherButton, &QPushButton::clicked);

  // The text box is the target unless one of the names below matches, so the "text box" rows need
  // no line of their own.
  QWidget* target = form->textBox;
  if (focus == u"field") target = form->field;
  if (focus == u"other") target = form->otherButton;
  if (focus == u"cancel") target = form->cancelButton;
  target->setFocus();
  // Without the focus on the target the row would try something other than what its name says.
  QVERIFY(target->hasFocus());
  QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

  // The exact counts also catch a key that is handled twice, once by the focused button and once
  // by the form.
  QCOMPARE(ok.count(), clicked == u"ok" ? 1 : 0);
  QCOMPARE(cancel.count(), clicked == u"cancel" ? 1 : 0);
  QCOMPARE(other.count(), clicked == u"other" ? 1 : 0);
  QCOMPARE(shortcuts, 0);
  // No click could also mean that the key was lost. The line break shows that Return reached the
  // text box.
  if (focus == u"text box" && key == Qt::Key_Return) {
    QCOMPARE(form->textBox->toPlainText(), QStringLiteral("\n"));
  }
}

void PlatformFormsTest::tabCyclesThroughTheFormsOwnControls() {
  CalcWindowHost host;
  // Another window beside it, whose controls the Tab key must not reach.
  host.area()->addSubWindow(new KeysForm)->show();
  auto* form = new KeysForm;
  // A plain text box normally takes Tab as a character, and the cycle would end there.
  form->textBox->setTabChangesFocus(true);
  // A hidden control keeps its place in the focus chain but must be skipped, so it is missing from
  // the expected list.
  form->secondField->hide();
  host.area()->addSubWindow(form)->show();
  form->field->setFocus();

  // The cycle starts after the first field, goes on into the page's field and comes back to the
  // start, so the wrap at the end is covered.
  const QList<QWidget*> forwards{form->textBox,     form->okButton,  form->cancelButton,
                                 form->otherButton, form->pageField, form->field};
  for (QWidget* expected : forwards) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), expected);
  }
  // Going backwards from the first field, the very first step wraps round to the last control.
  for (QWidget* expected :
       QList<QWidget*>{form->pageField, form->otherButton, form->cancelButton}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), expected);
  }
}

void PlatformFormsTest::closingClosesTheSubwindowAndDestroysIt() {
  CalcWindowHost host;
  auto* form = new KeysForm;
  QPointer<QMdiSubWindow> frame = new QMdiSubWindow;  // made by hand: no delete on close
  frame->setWidget(form);
  host.area()->addSubWindow(frame);
  frame->show();
  // The form finds its frame although that was made and filled by hand.
  QCOMPARE(form->subWindow(), frame.data());

  form->closeWindow();
  // closeWindow() hides the frame and not just the form inside it.
  QVERIFY(!frame->isVisible());
  // Deletions are put off until the event loop, so a frame wrongly marked for deletion would
  // vanish only here.
  RunDeferredDeletes();
  QVERIFY(!frame.isNull());  // closed, but kept

  form = new KeysForm;
  // The pointer now watches a second frame; the first stays with the area and goes when the host
  // does.
  frame = new QMdiSubWindow;
  frame->setWidget(form);
  host.area()->addSubWindow(frame);
  frame->show();
  // Asked for before closing, this makes the frame go together with the form.
  form->destroyOnClose();
  form->closeWindow();
  RunDeferredDeletes();
  QVERIFY(frame.isNull());

  // Standing alone, the form is its own window.
  QPointer<KeysForm> alone = new KeysForm;
  alone->show();
  // Without a frame around it the form has no subwindow to report, and closeWindow() acts on the
  // form itself.
  QCOMPARE(alone->subWindow(), nullptr);
  alone->destroyOnClose();
  alone->closeWindow();
  RunDeferredDeletes();
  QVERIFY(alone.isNull());
}

void PlatformFormsTest::toolBarItemsStandSideBySide() {
  QMainWindow window;
  auto* bar = new QToolBar(&window);
  velunor::ui::MakeGapsTheOnlySpacing(*bar);
  window.addToolBar(bar);
  QList<QWidget*> items;
  items << velunor::ui::AddToolBarGap(*bar, QStringLiteral("gap1"), QSize(13, 22));
  for (const int width : {25, 24}) {
    auto* button = new QToolButton;
    button->setFixedSize(width, 22);
    bar->addWidget(button);
    items << button;
  }
  items << velunor::ui::AddToolBarGap(*bar, QStringLiteral("gap2"), QSize(3, 22));
  auto* last = new QToolButton;
  last->setFixedSize(25, 22);
  bar->addWidget(last);
  items << last;
  window.resize(400, 200);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  QVERIFY(!bar->isMovable());
  QCOMPARE(items.front()->objectName(), QStringLiteral("gap1"));
  QCOMPARE(items.front()->size(), QSize(13, 22));
  QCOMPARE(items.front()->x(), 0);
  for (qsizetype i = 1; i < items.size(); ++i) {
    QCOMPARE(items[i]->x(), items[i - 1]->geometry().right() + 1);
  }
}

void PlatformFormsTest::outerSizeIsTheFramesOnceThePlatformReportsIt() {
  QWidget window;
  velunor::ui::KeepOuterSize(window, QSize(300, 200));
  // Before the window is shown its frame is unknown, so the whole size goes to the window itself.
  QCOMPARE(window.size(), QSize(300, 200));  // no frame yet
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QMargins margins = window.windowHandle()->frameMargins();
  QVERIFY2(!margins.isNull(), "the platform reports no frame: nothing to try");
  // The size is corrected only after the frame is known, so the check is repeated until it holds.
  QTRY_COMPARE(window.frameGeometry().size(), QSize(300, 200));
  // The frame is taken out of the size asked for. Margins of 2 at the sides and bottom and 24 at
  // the top would leave 296 × 174.
  QCOMPARE(window.size(), QSize(300, 200).shrunkBy(margins));

  // A size given afterwards stays.
  window.resize(420, 330);
  // A second correction, if one were still to come, would run during this wait and undo the new
  // size.
  QTest::qWait(20);
  QCOMPARE(window.size(), QSize(420, 330));
}

void PlatformFormsTest::svgIconKeepsTheDrawingsProportions() {
  const QIcon icon = velunor::ui::SvgIcon(WriteFile(dir_, "red.svg", Drawing("#ff0000")));
  QVERIFY(!icon.isNull());
  // The drawing is 2:1, so in a square of 48 the width sets the limit and the height is 24. A box
  // 12 wide and 48 high gives 12 × 6.
  QCOMPARE(icon.actualSize(QSize(48, 48)), QSize(48, 24));
  QCOMPARE(icon.actualSize(QSize(12, 48)), QSize(12, 6));
  const QImage drawn = icon.pixmap(QSize(48, 24)).toImage();
  QCOMPARE(drawn.size(), QSize(48, 24));
  QCOMPARE(drawn.pixelColor(24, 12), QColor(Qt::red));
  // A missing file gives a null icon.
  QVERIFY(velunor::ui::SvgIcon(dir_.filePath("missing.svg")).isNull());
}

void PlatformFormsTest::svgIconDrawsTheDisabledDrawingOrGreysTheNormalOne() {
  const QString red = WriteFile(dir_, "red.svg", Drawing("#ff0000"));
  const QString blue = WriteFile(dir_, "blue.svg", Drawing("#0000ff"));
  const QIcon withOwn = velunor::ui::SvgIcon(red, blue);
  QCOMPARE(withOwn.pixmap(QSize(24, 12), QIcon::Normal).toImage().pixelColor(12, 6),
           QColor(Qt::red));
  QCOMPARE(withOwn.pixmap(QSize(24, 12), QIcon::Disabled).toImage().pixelColor(12, 6),
           QColor(Qt::blue));
  // Without a drawing for the disabled state it is made from the normal one. Equal red and green
  // show that the colour is gone, not just paler.
  const QColor greyed =
      velunor::ui::SvgIcon(red).pixmap(QSize(24, 12), QIcon::Disabled).toImage().pixelColor(12, 6);
  QVERIFY(greyed != QColor(Qt::red));
  QCOMPARE(greyed.red(), greyed.green());
}

void PlatformFormsTest::svgIconIsSharpAtAPixelRatioOfTwo() {
  // Left half black, right half white: drawn at twice the pixels, the edge stays one pixel.
  const QIcon icon = velunor::ui::SvgIcon(WriteFile(
      dir_, "halves.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="12" viewBox="0 0 24 12">)"
      R"(<rect width="24" height="12" fill="#ffffff"/><rect width="12" height="12" )"
      R"(fill="#000000"/></svg>)"));
  // 48 × 24 pixels at a ratio of 2 make a surface of 24 × 12 in the painter's units, which is the
  // size the icon is painted in.
  QImage target(48, 24, QImage::Format_ARGB32_Premultiplied);
  target.setDevicePixelRatio(2);
  target.fill(Qt::transparent);
  QPainter painter(&target);
  icon.paint(&painter, QRect(0, 0, 24, 12));
  // Painting has to end before the pixels of the image are read.
  painter.end();
  // pixelColor() counts real pixels, so the edge at 12 units lies between columns 23 and 24. A
  // drawing made at 24 × 12 and then enlarged would blur it.
  QCOMPARE(target.pixelColor(23, 12), QColor(Qt::black));
  QCOMPARE(target.pixelColor(24, 12), QColor(Qt::white));
}

void PlatformFormsTest::svgPictureIsCentredAndPassesClicksOn() {
  QWidget below;
  below.resize(60, 60);
  auto* picture =
      new velunor::ui::SvgPicture(WriteFile(dir_, "red.svg", Drawing("#ff0000")), &below);
  picture->setGeometry(10, 10, 40, 40);
  QVERIFY(picture->isValid());
  QVERIFY(picture->testAttribute(Qt::WA_TransparentForMouseEvents));
  // The point lies inside the picture, yet childAt() finds nothing there, because it passes over
  // widgets that let the mouse through.
  QCOMPARE(below.childAt(30, 30), nullptr);

  const QImage drawn = picture->grab().toImage();
  // 40 × 20 in the middle of 40 × 40.
  QCOMPARE(drawn.pixelColor(20, 20), QColor(Qt::red));
  // The red area covers rows 10 to 29, so this pixel and the next are its opposite corners; rows 5
  // and 34 lie in the bands above and below it.
  QCOMPARE(drawn.pixelColor(0, 10), QColor(Qt::red));
  QCOMPARE(drawn.pixelColor(39, 29), QColor(Qt::red));
  QVERIFY(drawn.pixelColor(20, 5) != QColor(Qt::red));
  QVERIFY(drawn.pixelColor(20, 34) != QColor(Qt::red));
}

int main(int argc, char** argv) {
  velunor::ui::Application application(argc, argv);
  PlatformFormsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "platform_forms_test.moc"
