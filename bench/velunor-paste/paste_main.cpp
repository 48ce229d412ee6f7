// velunor-paste: how quickly the program answers after something huge has been pasted into one
// of a calculation window's boxes. In the real main window, under QT_QPA_PLATFORM=offscreen
// (set here unless the environment names another platform), for each case: a new loxodrome
// window, its box given Ctrl+V with the case's text on the clipboard, then keys typed into the
// box, a character and a Backspace in turn, and the Window menu opened and closed. Every time
// is from the event sent to the event loop idle again (everything posted handled, the box
// painted). Prints the time of the paste, the median and the longest key, and the longest
// opening of the menu.
//
// Usage: velunor-paste [--size CHARACTERS] [--keys N] [--menus N]

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calcwindow/astr_form.h"
#include "mainwindow/mdi_zakl_form.h"
#include "platform/application.h"
#include "platform/message_boxes.h"

using velunor::ui::TAstrForm1;
using velunor::ui::TMdiZaklForm;

namespace {

struct Options {
  qsizetype size = 1 << 20;
  int keys = 20;
  int menus = 5;
};

struct Case {
  const char* name;
  const char* box;  // object name in the calculation window
  std::function<QString(qsizetype size)> text;
  // Lines of the paste joined into one afterwards (Delete at the end of each), to make a line
  // longer than a paste may bring.
  int joinLines = 0;
};

QString Repeated(const QString& piece, qsizetype size) {
  QString text;
  text.reserve(size + piece.size());
  while (text.size() < size) text += piece;
  text.truncate(size);
  return text;
}

const Case kCases[] = {
    {"result box, one line of digits", "Memo1",
     [](qsizetype size) { return Repeated(QStringLiteral("1234567890"), size); }},
    {"result box, one line of Czech words", "Memo1",
     [](qsizetype size) { return Repeated(QStringLiteral("žluťoučký kůň úpěl ódy "), size); }},
    {"result box, lines of 80", "Memo1",
     [](qsizetype size) { return Repeated(QString(79, u'x') + QStringLiteral("\n"), size); }},
    {"result box, line breaks only", "Memo1", [](qsizetype size) { return QString(size, u'\n'); }},
    {"result box, 20 lines of 5000 joined", "Memo1",
     [](qsizetype) { return Repeated(QString(4999, u'x') + QStringLiteral("\n"), 20 * 5000 - 1); },
     20},
    {"plain field, digits", "Edit1",
     [](qsizetype size) { return Repeated(QStringLiteral("1234567890"), size); }},
    {"masked field, digits", "MaskEdit1",
     [](qsizetype size) { return Repeated(QStringLiteral("1234567890"), size); }},
};

void Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

double Milliseconds(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Longest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

std::string LoadAverage() {
  double load[3];
  if (getloadavg(load, 3) != 3) return "unknown";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
  return text;
}

void Measure(TMdiZaklForm& main, const Case& paste, const Options& options) {
  main.Loxodroma1Click();
  auto* form = qobject_cast<TAstrForm1*>(main.mdiArea()->subWindowList().last()->widget());
  if (QLatin1String(paste.box).startsWith(QLatin1String("MaskEdit"))) {
    form->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->click();
  }
  auto* box = form->findChild<QWidget*>(QLatin1String(paste.box));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QGuiApplication::clipboard()->setText(paste.text(options.size));
  Settle();

  QElapsedTimer timer;
  timer.start();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  Settle();
  const double pasteTime = Milliseconds(timer);
  if (paste.joinLines > 0) {
    auto* memo = qobject_cast<QPlainTextEdit*>(box);
    memo->moveCursor(QTextCursor::Start);
    for (int i = 1; i < paste.joinLines; ++i) {
      memo->moveCursor(QTextCursor::EndOfBlock);
      QTest::keyClick(memo, Qt::Key_Delete);
    }
    Settle();
  }

  std::vector<double> keys;
  for (int i = 0; i < options.keys; ++i) {
    timer.restart();
    QTest::keyClick(box, i % 2 ? Qt::Key_Backspace : Qt::Key_5);
    Settle();
    keys.push_back(Milliseconds(timer));
  }

  auto* windowMenu = main.findChild<QMenu*>(QStringLiteral("Window1"));
  std::vector<double> menus;
  for (int i = 0; i < options.menus; ++i) {
    timer.restart();
    windowMenu->popup(main.mapToGlobal(QPoint(40, 40)));
    Settle();
    menus.push_back(Milliseconds(timer));
    windowMenu->hide();
    Settle();
  }

  qsizetype held = 0;
  if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
    held = memo->document()->characterCount() - 1;
  } else {
    held = qobject_cast<QLineEdit*>(box)->text().size();
  }
  std::printf("%-38s %9.1f %9.1f %9.1f %9.1f %10lld\n", paste.name, pasteTime, Median(keys),
              Longest(keys), Longest(menus), static_cast<long long>(held));
  std::fflush(stdout);
  qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Settle();
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
      options.size = std::atoll(argv[++i]);
    } else if (std::strcmp(argv[i], "--keys") == 0 && hasValue) {
      options.keys = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--menus") == 0 && hasValue) {
      options.menus = std::atoi(argv[++i]);
    } else {
      return false;
    }
  }
  return options.size > 0 && options.keys >= 0 && options.menus >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: velunor-paste [--size CHARACTERS] [--keys N] [--menus N]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  velunor::ui::Application application(argc, argv);
  // The cut messages and any other box are counted, not shown.
  int messages = 0;
  velunor::ui::ScopedMessageBoxHandler countBoxes(
      [&messages](const velunor::ui::MessageBoxRequest&) { ++messages; });

  TMdiZaklForm main;
  main.setAttribute(Qt::WA_DeleteOnClose, false);
  main.resize(1000, 800);
  main.show();
  if (!QTest::qWaitForWindowExposed(&main)) return 1;

  std::printf("velunor-paste: %lld characters a paste, %d keys, %d menu openings; load %s\n",
              static_cast<long long>(options.size), options.keys, options.menus,
              LoadAverage().c_str());
  std::printf("%-38s %9s %9s %9s %9s %10s\n", "case (ms)", "paste", "key med", "key max",
              "menu max", "held");
  for (const Case& paste : kCases) Measure(main, paste, options);
  std::printf("message boxes: %d\n", messages);
  return 0;
}
