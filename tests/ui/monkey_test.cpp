// A seeded input monkey in the real main window. It opens calculation windows of all three kinds
// from the menu and the toolbar, types into their boxes, pastes long and odd texts (control
// characters, megabyte lines, Czech, invalid numbers, huge exponents, clipboards without plain
// text), computes, switches input kinds, arranges, minimises, resizes and closes windows.
//
// It fails on a crash, on a sanitizer report (the sanitizer build stops the process), and on a
// window that stops answering: a watchdog thread ends the process when the event loop has not
// handled a posted event for kAnswerWithin. That bound only tells a hang from slowness; speed is
// measured by bench/velunor-paste.
//
// The environment sets it up:
//   VELUNOR_MONKEY_SEED     the seed (printed first; by default a fresh one each run)
//   VELUNOR_MONKEY_SECONDS  how long it goes on (default 25)
//   VELUNOR_MONKEY_ACTIONS  the most actions it takes (default no limit)
//   VELUNOR_MONKEY_VERBOSE  when set, each action is printed before it is taken
// A seed replays the same actions, so VELUNOR_MONKEY_SEED=S VELUNOR_MONKEY_ACTIONS=N repeats a
// failure at action N - 1, as far as timers inside Qt (cursor blinking, window activation) let
// the state of the windows come out the same.
//
// The sanitizers see only the program's own code, not misuse of memory inside Qt that the program
// causes. Under valgrind (slow: allow Qt Test more time with QTEST_FUNCTION_TIMEOUT, in
// milliseconds, and raise kAnswerWithin) Qt's side shows too; that is how a QTextCursor destroyed
// while QTextDocument::clear() was reporting its change came to light.

#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "calcwindow/astr_form.h"
#include "mainwindow/mdi_zakl_form.h"
#include "platform/application.h"
#include "platform/mask_edit.h"
#include "platform/message_boxes.h"
#include "platform/result_memo.h"
#include "ui_test_support.h"

using velunor::ui::MaskEdit;
using velunor::ui::MessageBoxKind;
using velunor::ui::MessageBoxRequest;
using velunor::ui::ResultMemo;
using velunor::ui::TAstrForm1;
using velunor::ui::TMdiZaklForm;

namespace {

using Clock = std::chrono::steady_clock;

// Far beyond anything the program needs for one action, sanitizers included.
constexpr std::chrono::seconds kAnswerWithin{10};
constexpr int kMostWindows = 8;

std::uint64_t SeedFromEnvironment() {
  bool given = false;
  const qulonglong seed = qEnvironmentVariable("VELUNOR_MONKEY_SEED").toULongLong(&given);
  return given ? seed : std::random_device{}() * 0x100000000ULL + std::random_device{}();
}

int IntFromEnvironment(const char* name, int fallback) {
  bool given = false;
  const int value = qEnvironmentVariableIntValue(name, &given);
  return given ? value : fallback;
}

// Says, when the process dies of a signal (a crash, or a sanitizer stopping it), which action
// the monkey was taking, then hands the signal on to the handler before it (Qt Test's, which
// prints the stack).
class CrashNote {
 public:
  CrashNote() {
    struct sigaction action {};
    action.sa_sigaction = &CrashNote::handle;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) sigaction(signal, &action, &previous_[signal]);
  }
  ~CrashNote() {
    for (const int signal : kSignals) sigaction(signal, &previous_[signal], nullptr);
  }
  CrashNote(const CrashNote&) = delete;
  CrashNote& operator=(const CrashNote&) = delete;

  static void note(const std::string& text) {
    std::snprintf(note_, sizeof note_, "monkey: died in %s\n", text.c_str());
  }

 private:
  static constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

  static void handle(int signal, siginfo_t* info, void* context) {
    // Only what is safe in a signal handler: one write of a text made beforehand.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, note_, std::strlen(note_));
    const struct sigaction& previous = previous_[signal];
    if (previous.sa_flags & SA_SIGINFO) {
      previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal);
    }
    sigaction(signal, &previous, nullptr);
    raise(signal);
  }

  static inline char note_[512] = "monkey: died before its first action\n";
  static inline struct sigaction previous_[NSIG] = {};
};

// Watches the event loop from a thread of its own: the loop must handle a posted event within
// kAnswerWithin of the last one, or the process ends with the seed and the action it hung in.
class Watchdog : public QObject {
 public:
  explicit Watchdog(std::uint64_t seed) : seed_(seed), thread_([this] { watch(); }) {}

  ~Watchdog() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  // Called before each action, on the event loop's thread.
  void starting(long index, std::string action) {
    std::lock_guard lock(mutex_);
    index_ = index;
    action_ = std::move(action);
  }

  // Posts the event the loop has to answer and lets the loop run.
  void answer() {
    QCoreApplication::postEvent(this, new QEvent(kAnswerEvent));
    QCoreApplication::processEvents();
  }

  bool event(QEvent* event) override {
    if (event->type() != kAnswerEvent) return QObject::event(event);
    std::lock_guard lock(mutex_);
    lastAnswer_ = Clock::now();
    return true;
  }

 private:
  static inline const QEvent::Type kAnswerEvent =
      static_cast<QEvent::Type>(QEvent::registerEventType());

  void watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      wake_.wait_for(lock, std::chrono::milliseconds(200));
      if (stop_ || Clock::now() - lastAnswer_ < kAnswerWithin) continue;
      std::fprintf(stderr,
                   "monkey: the program has not answered for %lld s, in action %ld (%s); "
                   "replay with VELUNOR_MONKEY_SEED=%llu VELUNOR_MONKEY_ACTIONS=%ld\n",
                   static_cast<long long>(kAnswerWithin.count()), index_, action_.c_str(),
                   static_cast<unsigned long long>(seed_), index_ + 1);
      std::fflush(stderr);
      std::abort();
    }
  }

  const std::uint64_t seed_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  Clock::time_point lastAnswer_ = Clock::now();
  long index_ = -1;
  std::string action_ = "starting";
  std::thread thread_;  // last: it starts watching once everything above is set
};

// A clipboard's contents: its formats and their data.
struct Clip {
  std::string name;
  std::vector<std::pair<QString, QByteArray>> formats;
};

Clip PlainClip(std::string name, const QString& text) {
  return {std::move(name), {{QStringLiteral("text/plain"), text.toUtf8()}}};
}

QString Repeated(const QString& piece, qsizetype size) {
  QString text;
  text.reserve(size + piece.size());
  while (text.size() < size) text += piece;
  text.truncate(size);
  return text;
}

// Texts a user could paste, from the harmless to the hostile.
std::vector<Clip> OddClips() {
  const qsizetype megabyte = 1 << 20;
  QString controls;
  for (char16_t c = 0; c < 0x20; ++c) controls += QChar(c);
  controls += QStringLiteral("\x7f\x1b[2J\x1b]0;title\x07\u0085\u2028\u2029\uFEFF\uFFFD");
  std::vector<Clip> clips = {
      PlainClip("number", QStringLiteral("49.5")),
      PlainClip("negative number", QStringLiteral("-0.85")),
      PlainClip("masked angle", QStringLiteral(" -012* 30' 15\"")),
      PlainClip("masked angle with extra marks", QStringLiteral(" +000* 00'' 00\"\"")),
      PlainClip("Czech", QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy")),
      PlainClip("control characters", controls),
      PlainClip("comma decimal", QStringLiteral("49,5")),
      PlainClip("two points", QStringLiteral("1.2.3")),
      PlainClip("signs", QStringLiteral("+-+-5")),
      PlainClip("bare exponent", QStringLiteral("e5")),
      PlainClip("exponent without digits", QStringLiteral("1e")),
      PlainClip("hexadecimal", QStringLiteral("0x1F")),
      PlainClip("not a number", QStringLiteral("NaN")),
      PlainClip("infinity", QStringLiteral("-inf")),
      PlainClip("other digits", QStringLiteral("١٢٣٫٤ ½ ²")),
      PlainClip("huge exponent", QStringLiteral("1e4933")),
      PlainClip("tiny exponent", QStringLiteral("1e-4952")),
      PlainClip("exponent past int", QStringLiteral("9.99e2147483648")),
      PlainClip("exponent far past int", QStringLiteral("-1e-99999999999999999999")),
      PlainClip("2^64", QStringLiteral("18446744073709551616")),
      PlainClip("2^64 with a point", QStringLiteral("1.8446744073709551616")),
      PlainClip("twenty nines", QStringLiteral("99999999999999999999e-20")),
      PlainClip("year", QStringLiteral("2024")),
      PlainClip("huge year", QStringLiteral("99999999999")),
      PlainClip("blank", QStringLiteral(" ")),
      PlainClip("empty", QString()),
      PlainClip("long number", QString(40'000, u'0') + QStringLiteral("1.5")),
      PlainClip("long fraction",
                QStringLiteral("0.") + QString(40'000, u'0') + QStringLiteral("1")),
      PlainClip("megabyte of digits", Repeated(QStringLiteral("1234567890"), megabyte)),
      PlainClip("megabyte of Czech words", Repeated(QStringLiteral("žluťoučký kůň "), megabyte)),
      PlainClip("megabyte of line breaks", QString(megabyte, u'\n')),
      PlainClip("megabyte in lines of 80", Repeated(QString(79, u'7') + u'\n', megabyte)),
      PlainClip("megabyte of control characters", Repeated(controls, megabyte)),
      {"no format at all", {}},
      {"html only", {{QStringLiteral("text/html"), QByteArray("<b>49</b>.5")}}},
      {"markdown first",
       {{QStringLiteral("text/markdown"), QByteArray("**49** _5_")},
        {QStringLiteral("text/plain"), QByteArray("**49** _5_")}}},
      {"invalid UTF-8", {{QStringLiteral("text/plain"), QByteArray("\xff\xfe\xc3(\xa0\xa1")}}},
  };
  return clips;
}

// Keys the monkey types besides characters.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* name;
};

constexpr std::array kKeys = {
    Key{Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    Key{Qt::Key_Delete, Qt::NoModifier, "Delete"},
    Key{Qt::Key_Left, Qt::NoModifier, "Left"},
    Key{Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
    Key{Qt::Key_Home, Qt::NoModifier, "Home"},
    Key{Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
    Key{Qt::Key_Up, Qt::NoModifier, "Up"},
    Key{Qt::Key_Return, Qt::NoModifier, "Return"},
    Key{Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
    Key{Qt::Key_Tab, Qt::NoModifier, "Tab"},
    Key{Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    Key{Qt::Key_Escape, Qt::NoModifier, "Escape"},
    Key{Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    Key{Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    Key{Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    Key{Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    Key{Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    Key{Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
    Key{Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"},
};

// Types `c` as a keyboard would: QTest::keyClicks takes Latin-1 only.
void TypeCharacter(QWidget* widget, QChar c) {
  const QChar upper = c.toUpper();
  const auto key = upper.unicode() < 0x80 ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
  QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
}

const QString kTypedCharacters =
    QStringLiteral("0123456789012345678901234567890.,+-eE *'\" \"abcxyzáčďéěíňóřšťúůýž");

class Monkey {
 public:
  Monkey(TMdiZaklForm& main, std::uint64_t seed, Watchdog& watchdog, bool verbose)
      : main_(main), random_(seed), watchdog_(watchdog), verbose_(verbose), clips_(OddClips()) {}

  // Takes action number `index`, chosen at random by how often each kind comes.
  void act(long index) {
    using Action = void (Monkey::*)();
    static constexpr std::pair<Action, int> kActions[] = {
        {&Monkey::openWindow, 6},       {&Monkey::closeWindow, 3},    {&Monkey::type, 20},
        {&Monkey::paste, 14},           {&Monkey::compute, 8},        {&Monkey::switchInputKind, 5},
        {&Monkey::arrangeWindows, 4},   {&Monkey::activateWindow, 4}, {&Monkey::openWindowMenu, 3},
        {&Monkey::resizeMainWindow, 1},
    };
    int total = 0;
    for (const auto& [action, weight] : kActions) total += weight;
    int pick = below(total);
    for (const auto& [action, weight] : kActions) {
      if (pick < weight) {
        index_ = index;
        (this->*action)();
        return;
      }
      pick -= weight;
    }
  }

  long windowsOpened() const { return windowsOpened_; }

 private:
  int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
  bool chance(int percent) { return below(100) < percent; }

  template <typename T>
  T& pickFrom(std::vector<T>& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
  }

  void log(const std::string& action) {
    watchdog_.starting(index_, action);
    CrashNote::note("action " + std::to_string(index_) + " (" + action + ")");
    if (verbose_) std::fprintf(stderr, "monkey %ld: %s\n", index_, action.c_str());
  }

  std::vector<TAstrForm1*> forms() const {
    std::vector<TAstrForm1*> result;
    for (QMdiSubWindow* window : main_.mdiArea()->subWindowList()) {
      if (auto* form = qobject_cast<TAstrForm1*>(window->widget())) result.push_back(form);
    }
    return result;
  }

  // A window to work in: the active one mostly, restored when minimised; null when none is open.
  TAstrForm1* workingForm() {
    std::vector<TAstrForm1*> all = forms();
    if (all.empty()) return nullptr;
    QMdiSubWindow* active = main_.mdiArea()->activeSubWindow();
    TAstrForm1* form = active != nullptr && chance(80) ? qobject_cast<TAstrForm1*>(active->widget())
                                                       : pickFrom(all);
    if (form == nullptr) return nullptr;
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (frame->isMinimized()) frame->showNormal();
    main_.mdiArea()->setActiveSubWindow(frame);
    return form;
  }

  // The editable boxes a user can reach in `form`: the result box and the fields on view.
  std::vector<QWidget*> boxes(TAstrForm1* form) const {
    std::vector<QWidget*> result;
    for (QWidget* box : form->findChildren<QWidget*>()) {
      const bool editable = qobject_cast<ResultMemo*>(box) || qobject_cast<QLineEdit*>(box);
      if (editable && box->isVisible() && box->isEnabled()) result.push_back(box);
    }
    return result;
  }

  QWidget* focusedBox(TAstrForm1* form) {
    std::vector<QWidget*> all = boxes(form);
    if (all.empty()) return nullptr;
    QWidget* box = pickFrom(all);
    box->setFocus(Qt::MouseFocusReason);
    return box;
  }

  void openWindow() {
    if (forms().size() >= std::size_t{kMostWindows}) return closeWindow();
    static constexpr const char* kActions[] = {"Loxodroma1", "Soumrakovjevy1", "Uridatum1"};
    static constexpr const char* kButtons[] = {"SpeedButton1", "SpeedButton3", "SpeedButton2"};
    const int mode = below(3);
    if (chance(50)) {
      log(std::string("open window from the menu: ") + kActions[mode]);
      main_.findChild<QAction*>(QLatin1String(kActions[mode]))->trigger();
    } else {
      log(std::string("open window from the toolbar: ") + kButtons[mode]);
      main_.findChild<QToolButton*>(QLatin1String(kButtons[mode]))->click();
    }
    ++windowsOpened_;
  }

  void closeWindow() {
    TAstrForm1* form = workingForm();
    if (form == nullptr) return openWindow();
    switch (below(3)) {
      case 0:
        log("close window by its button");
        form->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
        break;
      case 1: {
        log("close window by Escape");
        QWidget* field = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        if (!field->isVisible()) field = form->findChild<MaskEdit*>(QStringLiteral("MaskEdit1"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
        QTest::keyClick(field, Qt::Key_Escape);  // a changed masked field takes the first one
        break;
      }
      default:
        log("close window by its frame");
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        break;
    }
  }

  void type() {
    TAstrForm1* form = workingForm();
    if (form == nullptr) return openWindow();
    QPointer<QWidget> box = focusedBox(form);
    if (box == nullptr) return;
    std::string keys;
    const int count = 1 + below(12);
    for (int i = 0; i < count && box != nullptr; ++i) {
      if (chance(70)) {
        const QChar c = kTypedCharacters[below(static_cast<int>(kTypedCharacters.size()))];
        keys += QString(c).toStdString();
        log("type into " + box->objectName().toStdString() + ": " + keys);
        TypeCharacter(box, c);
      } else {
        const Key& key = kKeys[static_cast<std::size_t>(below(int(kKeys.size())))];
        keys += std::string("<") + key.name + ">";
        log("type into " + box->objectName().toStdString() + ": " + keys);
        QTest::keyClick(box, key.key, key.modifiers);
      }
    }
  }

  void paste() {
    TAstrForm1* form = workingForm();
    if (form == nullptr) return openWindow();
    QWidget* box = focusedBox(form);
    if (box == nullptr) return;
    const Clip& clip = pickFrom(clips_);
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : clip.formats) data->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    if (chance(30)) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    log("paste " + clip.name + " into " + box->objectName().toStdString());
    if (chance(80)) {
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    }
  }

  void compute() {
    TAstrForm1* form = workingForm();
    if (form == nullptr) return openWindow();
    if (chance(60)) {
      log("compute by the button");
      form->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
      return;
    }
    std::vector<QWidget*> fields;
    for (QWidget* box : boxes(form)) {
      if (qobject_cast<QLineEdit*>(box)) fields.push_back(box);
    }
    if (fields.empty()) return;
    QWidget* field = pickFrom(fields);
    log("compute by Return in " + field->objectName().toStdString());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
  }

  void switchInputKind() {
    TAstrForm1* form = workingForm();
    if (form == nullptr) return openWindow();
    auto* radio = form->findChild<QRadioButton*>(chance(50) ? QStringLiteral("RadioButton1")
                                                            : QStringLiteral("RadioButton2"));
    if (!radio->isVisible()) return;  // a weekday window has one input kind
    log("click " + radio->objectName().toStdString());
    QTest::mouseClick(radio, Qt::LeftButton);
  }

  void arrangeWindows() {
    static constexpr const char* kItems[] = {"WindowCascadeItem", "WindowTileItem",
                                             "WindowArrangeItem", "WindowMinimizeItem"};
    const char* item = kItems[below(4)];
    log(std::string("arrange windows: ") + item);
    main_.findChild<QAction*>(QLatin1String(item))->trigger();
  }

  void activateWindow() {
    std::vector<TAstrForm1*> all = forms();
    if (all.empty()) return openWindow();
    auto* frame = qobject_cast<QMdiSubWindow*>(pickFrom(all)->parentWidget());
    switch (below(4)) {
      case 0:
        log("activate the next window");
        main_.mdiArea()->activateNextSubWindow();
        break;
      case 1:
        log("minimise a window");
        frame->showMinimized();
        break;
      case 2:
        log("maximise a window");
        frame->showMaximized();
        break;
      default:
        log("restore a window");
        frame->showNormal();
        main_.mdiArea()->setActiveSubWindow(frame);
        break;
    }
  }

  void openWindowMenu() {
    auto* menu = main_.findChild<QMenu*>(QStringLiteral("Window1"));
    log("open the Window menu");
    menu->popup(main_.mapToGlobal(QPoint(60, 30)));
    QCoreApplication::processEvents();
    const QList<QAction*> actions = menu->actions();
    std::vector<QAction*> windows;
    for (qsizetype i = 4; i < actions.size(); ++i) {
      if (!actions[i]->isSeparator()) windows.push_back(actions[i]);
    }
    menu->hide();
    if (!windows.empty() && chance(50)) {
      QAction* window = pickFrom(windows);
      log("choose " + window->text().toStdString() + " in the Window menu");
      window->trigger();
    }
  }

  void resizeMainWindow() {
    const QSize size(300 + below(900), 200 + below(700));
    log("resize the main window to " + std::to_string(size.width()) + "x" +
        std::to_string(size.height()));
    main_.resize(size);
  }

  TMdiZaklForm& main_;
  std::mt19937_64 random_;
  Watchdog& watchdog_;
  const bool verbose_;
  std::vector<Clip> clips_;
  long index_ = 0;
  long windowsOpened_ = 0;
};

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void windowsKeepAnsweringWhateverTheUserDoes();
};

void MonkeyTest::windowsKeepAnsweringWhateverTheUserDoes() {
  const std::uint64_t seed = SeedFromEnvironment();
  const int seconds = IntFromEnvironment("VELUNOR_MONKEY_SECONDS", 25);
  const long mostActions = IntFromEnvironment("VELUNOR_MONKEY_ACTIONS", -1);
  const bool verbose = !qEnvironmentVariableIsEmpty("VELUNOR_MONKEY_VERBOSE");
  std::fprintf(stderr, "monkey: seed %llu (VELUNOR_MONKEY_SEED=%llu replays this run)\n",
               static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
  std::fflush(stderr);

  std::array<int, 3> boxes{};  // plain, warning, error
  velunor::ui::ScopedMessageBoxHandler countBoxes(
      [&boxes](const MessageBoxRequest& request) { ++boxes[static_cast<int>(request.kind)]; });
  Watchdog watchdog(seed);
  CrashNote crashNote;

  auto* main = new TMdiZaklForm;
  QPointer<TMdiZaklForm> mainAlive = main;
  main->resize(1000, 760);
  main->show();
  QVERIFY(QTest::qWaitForWindowExposed(main));
  main->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(main));

  Monkey monkey(*main, seed, watchdog, verbose);
  QElapsedTimer clock;
  clock.start();
  long actions = 0;
  for (; clock.elapsed() < seconds * 1000 && actions != mostActions; ++actions) {
    monkey.act(actions);
    watchdog.answer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(QApplication::activeModalWidget() == nullptr, "a modal window blocks the program");
    QVERIFY2(!mainAlive.isNull() && main->isVisible(), "the main window went away");
  }
  watchdog.starting(actions, "closing the main window");
  CrashNote::note("closing the main window");
  std::fprintf(stderr,
               "monkey: %ld actions in %.1f s, %ld windows opened; message boxes: %d plain, "
               "%d warnings, %d errors\n",
               actions, clock.elapsed() / 1000.0, monkey.windowsOpened(), boxes[0], boxes[1],
               boxes[2]);

  main->close();
  velunor::ui::testing::RunDeferredDeletes();
  QVERIFY(mainAlive.isNull());
}

int main(int argc, char** argv) {
  velunor::ui::Application application(argc, argv);
  MonkeyTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "monkey_test.moc"
