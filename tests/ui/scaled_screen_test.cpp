// The windows on a screen of any pixel density: run by CTest at the scale factors of common
// screens (QT_SCALE_FACTOR 1, 1.5 and 2), it checks what the scaled drawing shows, in device
// pixels: no text cut off by the control it stands in, no picture drawn at a lower resolution
// and stretched. (The window tests measure in logical pixels, as the windows are laid out.)

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QtMath>
#include <memory>

#include "calcwindow/astr_form.h"
#include "calcwindow/route_form.h"
#include "mainwindow/about_box.h"
#include "mainwindow/mdi_zakl_form.h"
#include "ui_test_support.h"

using velunor::ui::AstrMode;
using velunor::ui::OpenAstrWindow;
using velunor::ui::TAstrForm1;
using velunor::ui::TMdiZaklForm;
using velunor::ui::testing::AddEveryWindowKindRows;
using velunor::ui::testing::CalcWindowHost;
using velunor::ui::testing::Named;
using velunor::ui::testing::OpenWindowOfRow;
using velunor::ui::testing::RecordedMessageBoxes;
using velunor::ui::testing::RunDeferredDeletes;

Q_DECLARE_METATYPE(velunor::ui::AstrMode)

namespace {

// The ink of `label`'s text as a label of its font draws it when it has room to spare above,
// below and to the right (unless it wraps its text), in device pixels from the label's top left
// corner; a null rectangle without ink. Labels here are aligned left.
QRect InkOf(const QLabel& label) {
  constexpr int kSpare = 20;
  const Qt::Alignment vertical = label.alignment() & Qt::AlignVertical_Mask;
  const int above = vertical == Qt::AlignTop      ? 0
                    : vertical == Qt::AlignBottom ? 2 * kSpare
                                                  : kSpare;
  QLabel probe(label.text());
  probe.setFont(label.font());
  probe.setAlignment(label.alignment());
  probe.setTextFormat(label.textFormat());
  probe.setWordWrap(label.wordWrap());
  // A label with a buddy draws its mnemonic's "&" as an underline.
  if (label.buddy() != nullptr) probe.setBuddy(&probe);
  probe.setFixedSize(label.width() + (label.wordWrap() ? 0 : 4 * kSpare),
                     label.height() + 2 * kSpare);
  const QImage drawn = probe.grab().toImage();
  const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
  QRect ink;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (drawn.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink.translated(0, -qRound(above * probe.devicePixelRatioF()));
}

// Checks that every label that shows on `window` holds the whole ink of its text.
void CheckLabelsHoldTheirText(const QWidget& window, int atLeast) {
  const qreal ratio = window.devicePixelRatioF();
  QCOMPARE(ratio, qApp->devicePixelRatio());
  int labels = 0;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
    ++labels;
    const QRect ink = InkOf(*label);
    const QSize room = label->size() * ratio;
    QVERIFY2(!ink.isNull() && ink.left() >= 0 && ink.top() >= 0 && ink.right() < room.width() &&
                 ink.bottom() < room.height(),
             qPrintable(QStringLiteral("%1 \"%2\": ink (%3, %4)-(%5, %6) in %7 x %8 device pixels")
                            .arg(label->objectName(), label->text())
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())
                            .arg(room.width())
                            .arg(room.height())));
  }
  QVERIFY(labels >= atLeast);
}

// Whether `icon` is drawn for a place of `size` at the screen's density from a picture of that
// many device pixels, rather than from a smaller one stretched.
bool DrawnAtDensity(const QIcon& icon, QSize size) {
  const qreal ratio = qApp->devicePixelRatio();
  const QSize wanted = icon.actualSize(size);
  const QPixmap drawn = icon.pixmap(size, ratio);
  return !drawn.isNull() && drawn.width() >= qFloor(wanted.width() * ratio) &&
         drawn.height() >= qFloor(wanted.height() * ratio);
}

}  // namespace

class ScaledScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    boxes_ = std::make_unique<RecordedMessageBoxes>();
    host_ = std::make_unique<CalcWindowHost>();
    qInfo("device pixel ratio %g", qApp->devicePixelRatio());
  }
  void cleanup() {
    host_.reset();
    RunDeferredDeletes();
    boxes_.reset();
  }

  void labelsHoldTheirWholeText_data();
  void labelsHoldTheirWholeText();
  void aboutBoxHoldsItsText();
  void buttonsHoldTheirTextAndGlyph_data();
  void buttonsHoldTheirTextAndGlyph();
  void toolbarPicturesAreDrawnAtTheScreensDensity();
  void theRouteWindowHoldsItsTextAtEveryScale();

 private:
  std::unique_ptr<RecordedMessageBoxes> boxes_;
  std::unique_ptr<CalcWindowHost> host_;
};

void ScaledScreenTest::labelsHoldTheirWholeText_data() { AddEveryWindowKindRows(); }

void ScaledScreenTest::labelsHoldTheirWholeText() {
  TAstrForm1* form = OpenWindowOfRow(host_->area());
  QVERIFY(QTest::qWaitForWindowExposed(form));

  CheckLabelsHoldTheirText(*form, 4);
}

void ScaledScreenTest::aboutBoxHoldsItsText() {
  velunor::ui::TfAboutBox box;
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  CheckLabelsHoldTheirText(box, 3);
}

void ScaledScreenTest::buttonsHoldTheirTextAndGlyph_data() { labelsHoldTheirWholeText_data(); }

void ScaledScreenTest::buttonsHoldTheirTextAndGlyph() {
  QFETCH(AstrMode, mode);
  TAstrForm1* form = OpenAstrWindow(host_->area(), mode);
  QVERIFY(QTest::qWaitForWindowExposed(form));
  for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
    if (!button->isVisible()) continue;
    const QByteArray what = button->objectName().toUtf8();
    QVERIFY2(button->width() >= button->sizeHint().width(), what);
    QVERIFY2(button->height() >= button->minimumSizeHint().height(), what);
    if (!button->icon().isNull())
      QVERIFY2(DrawnAtDensity(button->icon(), button->iconSize()), what);
  }
  if (auto* group = Named<QGroupBox>(form, "GroupBox1"); group->isVisible()) {
    QVERIFY(group->width() >= group->minimumSizeHint().width());
  }
}

void ScaledScreenTest::toolbarPicturesAreDrawnAtTheScreensDensity() {
  TMdiZaklForm main;
  main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main));
  for (int i = 1; i <= 5; ++i) {
    auto* button = Named<QToolButton>(&main, QStringLiteral("SpeedButton%1").arg(i));
    QVERIFY2(DrawnAtDensity(button->icon(), button->iconSize()), qPrintable(button->objectName()));
  }
  QVERIFY(DrawnAtDensity(main.windowIcon(), QSize(32, 32)));
}

// The passage window, built with layouts, opens at the size its controls need at the screen's
// density: every label and button holds its text, and nothing needs a scroll bar.
void ScaledScreenTest::theRouteWindowHoldsItsTextAtEveryScale() {
  host_->window().resize(1600, 1200);
  velunor::ui::TRouteForm* form = velunor::ui::OpenRouteWindow(host_->area());
  QVERIFY(QTest::qWaitForWindowExposed(form));
  QVERIFY(form->compute());
  CheckLabelsHoldTheirText(*form, 8);
  for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || qobject_cast<QAbstractItemView*>(button->parentWidget())) continue;
    const QByteArray what = button->objectName().toUtf8();
    QVERIFY2(button->width() >= button->sizeHint().width(), what);
    QVERIFY2(button->height() >= button->minimumSizeHint().height(), what);
  }
  const auto* scroll = Named<QScrollArea>(form, QStringLiteral("RouteScrollBox"));
  QVERIFY(!scroll->verticalScrollBar()->isVisible());
  QVERIFY(!scroll->horizontalScrollBar()->isVisible());
}

QTEST_MAIN(ScaledScreenTest)
#include "scaled_screen_test.moc"
