// The names a Czech desktop shows for the program agree: the desktop entry's Czech generic
// name is the main window's title, and its Czech comment names the window kinds of the menu
// "Astronomie" by their own names.

#include <QFile>
#include <QMenu>
#include <QTest>
#include <memory>

#include "mainwindow/mdi_zakl_form.h"
#include "platform/application.h"

namespace velunor::ui {
namespace {

// The value of `key` in the desktop entry's group, as the file has it (no escapes there).
QString EntryValue(const QString& key) {
  QFile file(QStringLiteral(VELUNOR_DESKTOP_ENTRY));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) qFatal("cannot read the desktop entry");
  const QString prefix = key + u'=';
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(prefix)) return line.mid(prefix.size());
  }
  return {};
}

}  // namespace

class DesktopEntryTest : public QObject {
  Q_OBJECT

 private slots:
  void theCzechNameIsTheMainWindowsTitle() {
    const auto window = std::make_unique<TMdiZaklForm>();
    QCOMPARE(EntryValue(QStringLiteral("GenericName[cs]")), window->windowTitle());
  }

  // The windows beyond the first three ("Slunce v daný den", "Plavební trasa") as the menu
  // names them (without the accelerator; a sentence's case aside).
  void theCzechCommentNamesTheWindowsAsTheMenuDoes() {
    const auto window = std::make_unique<TMdiZaklForm>();
    const auto* astronomy = window->findChild<QMenu*>(QStringLiteral("Astronomy1"));
    QVERIFY(astronomy != nullptr);
    const QString comment = EntryValue(QStringLiteral("Comment[cs]"));
    QStringList named;
    for (const QAction* action : astronomy->actions()) {
      const QString name = action->objectName();
      if (name != QStringLiteral("SlunceVDen1") && name != QStringLiteral("PlavebniTrasa1")) {
        continue;
      }
      const QString text = QString(action->text()).remove(u'&');
      QVERIFY2(comment.contains(text, Qt::CaseInsensitive),
               qPrintable(comment + QStringLiteral(" | ") + text));
      named << name;
    }
    QCOMPARE(named.size(), 2);
  }
};

}  // namespace velunor::ui

int main(int argc, char** argv) {
  velunor::ui::Application application(argc, argv);
  velunor::ui::DesktopEntryTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "desktop_entry_test.moc"
