// The names a Czech desktop shows for the program agree: the desktop entry's Czech generic
// name is the main window's title, and its comments name the window kinds of the menu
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

  // "Slunce v daný den" as the menu names it (without its accelerator).
  void theCzechCommentNamesTheSunsWindowAsTheMenuDoes() {
    const auto window = std::make_unique<TMdiZaklForm>();
    const auto* astronomy = window->findChild<QMenu*>(QStringLiteral("Astronomy1"));
    QVERIFY(astronomy != nullptr);
    const QString comment = EntryValue(QStringLiteral("Comment[cs]"));
    bool found = false;
    for (const QAction* action : astronomy->actions()) {
      if (action->objectName() != QStringLiteral("SlunceVDen1")) continue;
      found = true;
      const QString name = QString(action->text()).remove(u'&');
      QVERIFY2(comment.contains(name), qPrintable(comment + QStringLiteral(" | ") + name));
    }
    QVERIFY(found);
  }
};

}  // namespace velunor::ui

int main(int argc, char** argv) {
  velunor::ui::Application application(argc, argv);
  velunor::ui::DesktopEntryTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "desktop_entry_test.moc"
