// Qt's own texts in the windows are Czech whatever the system's language (the test runs under
// the C locale): the result box's context menu and the picture window's save dialog, as a user
// meets them; and without the translation Qt keeps its English texts.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "calcwindow/astr_form.h"
#include "calcwindow/result_picture.h"
#include "picturewindow/picture_form.h"
#include "platform/application.h"
#include "platform/qt_czech_texts.h"
#include "ui_test_support.h"

namespace velunor::ui {
namespace {

using testing::CalcWindowHost;
using testing::Named;
using testing::RecordedMessageBoxes;
using testing::RunDeferredDeletes;

// A menu entry's or button's text as the user reads it: without the accelerator's "&" and the
// shortcut after a tab.
QString Shown(QString text) { return text.section(u'\t', 0, 0).remove(u'&'); }

QStringList ShownTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (!action->isSeparator()) texts << Shown(action->text());
  }
  return texts;
}

TAstrForm1* ComputedWindow(QMdiArea* area) {
  TAstrForm1* form = OpenAstrWindow(area, AstrMode::amLoxodrome);
  QTest::mouseClick(Named<QPushButton>(form, QStringLiteral("BitBtn1")), Qt::LeftButton);
  return form;
}

}  // namespace

class QtTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    host_ = std::make_unique<CalcWindowHost>();
    boxes_ = std::make_unique<RecordedMessageBoxes>();
  }
  void cleanup() {
    boxes_.reset();
    host_.reset();
    RunDeferredDeletes();
  }

  // The box's own entries are Qt's; "Zobrazit obrázek" after them is the program's.
  void theResultBoxMenuIsCzech() {
    TAstrForm1* form = ComputedWindow(host_->area());
    std::unique_ptr<QMenu> menu(form->findChild<ResultPictureLink*>()->createMenu(nullptr));
    const QStringList texts = ShownTexts(*menu);
    for (const char* expected : {"Kopírovat", "Vybrat vše", "Zobrazit obrázek"}) {
      QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join(u'|')));
    }
    QVERIFY2(!texts.contains(QStringLiteral("Copy")), qPrintable(texts.join(u'|')));
  }

  // "Uložit…" asks for the file in Qt's own dialog: its buttons and labels are Czech.
  void theSaveDialogIsCzech() {
    TAstrForm1* form = ComputedWindow(host_->area());
    TPictureForm* picture = form->findChild<ResultPictureLink*>()->showPicture();
    QVERIFY(picture != nullptr);
    QStringList buttons;
    QStringList labels;
    bool seen = false;
    // The dialog runs its own loop: read it from there and close it.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      poll.stop();
      seen = true;
      for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        buttons << Shown(button->text());
      }
      for (const QLabel* label : dialog->findChildren<QLabel*>()) labels << Shown(label->text());
      dialog->reject();
    });
    poll.start(10);
    QTest::mouseClick(Named<QPushButton>(picture, QStringLiteral("SaveButton")), Qt::LeftButton);
    QTRY_VERIFY(seen);
    for (const char* expected : {"Uložit", "Zrušit"}) {
      QVERIFY2(buttons.contains(QString::fromUtf8(expected)), qPrintable(buttons.join(u'|')));
    }
    QVERIFY2(labels.contains(QStringLiteral("Název souboru:")), qPrintable(labels.join(u'|')));
    QVERIFY(boxes_->boxes().empty());
  }

  // Without the file the program still starts, with Qt's English texts and not a word said.
  void aMissingTranslationLeavesQtEnglish() {
    QTemporaryDir empty;
    QCOMPARE(LoadQtCzechTexts(empty.path()), nullptr);
    const std::unique_ptr<QTranslator> czech = LoadQtCzechTexts();
    QVERIFY(czech != nullptr);
    QCOMPARE(Shown(czech->translate("QWidgetTextControl", "&Copy")), QStringLiteral("Kopírovat"));
  }

 private:
  std::unique_ptr<CalcWindowHost> host_;
  std::unique_ptr<RecordedMessageBoxes> boxes_;
};

}  // namespace velunor::ui

int main(int argc, char** argv) {
  velunor::ui::Application application(argc, argv);
  velunor::ui::QtTextsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "qt_texts_test.moc"
