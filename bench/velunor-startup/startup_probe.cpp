// A Qt generic plugin that velunor-startup has every measured program load (through
// QT_QPA_GENERIC_PLUGINS), so that the real program and the baseline are timed in exactly the
// same way with no line of measuring code in either.
//
// It waits until a main window has been shown and exposed and the event loop has nothing left
// to do, notes the time and the peak resident memory, and, when asked, then opens a
// calculation window by triggering the main window's action of that name, presses its compute
// button, and notes the same again once the loop is idle. It writes one line of figures to
// the pipe named by VELUNOR_STARTUP_PROBE_FD and ends the process at once.

#include <dlfcn.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

std::int64_t Nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::int64_t MonotonicNanoseconds() { return Nanoseconds(CLOCK_MONOTONIC); }

// The process's peak resident set so far, from the kernel's own high-water mark.
long PeakResidentKilobytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kilobytes = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) {
      kilobytes = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return kilobytes;
}

// Qt's glib event dispatcher announces aboutToBlock before every wait, also when events are
// still pending; asking glib whether anything is pending tells a truly idle loop. The symbol
// is looked up in the process, where Qt's own glib is loaded, so no glib headers are needed.
using PendingFunction = int (*)(void*);

class StartupProbe : public QObject {
 public:
  StartupProbe() {
    const QByteArray step = qgetenv("VELUNOR_STARTUP_PROBE");
    // "start", or "open:<action name>" or "open:<action name>:compute".
    const QList<QByteArray> parts = step.split(':');
    if (parts.size() >= 2 && parts[0] == "open") {
      actionName_ = QString::fromLatin1(parts[1]);
      compute_ = parts.size() >= 3 && parts[2] == "compute";
    }
    fd_ = qEnvironmentVariableIntValue("VELUNOR_STARTUP_PROBE_FD");
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
      if (dispatcher->inherits("QEventDispatcherGlib")) {
        pending_ = reinterpret_cast<PendingFunction>(dlsym(RTLD_DEFAULT, "g_main_context_pending"));
      }
      connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { OnIdle(); });
    }
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (stage_ == Stage::kWaitingForMainWindow && event->type() == QEvent::Expose) {
      if (auto* window = qobject_cast<QWindow*>(watched);
          window != nullptr && window->isExposed()) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          auto* mainWindow = qobject_cast<QMainWindow*>(widget);
          if (mainWindow != nullptr && mainWindow->windowHandle() == window) {
            mainWindow_ = mainWindow;
            stage_ = Stage::kMainWindowExposed;
          }
        }
      }
    }
    return false;
  }

 private:
  enum class Stage {
    kWaitingForMainWindow,
    kMainWindowExposed,
    kOpening,
    kComputing,
    kDone,
  };

  bool LoopIsIdle() const { return pending_ == nullptr || pending_(nullptr) == 0; }

  void OnIdle() {
    if (stage_ == Stage::kWaitingForMainWindow || stage_ == Stage::kDone || running_) return;
    if (!LoopIsIdle()) return;
    const std::int64_t now = MonotonicNanoseconds();
    switch (stage_) {
      case Stage::kMainWindowExposed:
        shownAt_ = now;
        shownCpuNanoseconds_ = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
        shownPeakKilobytes_ = PeakResidentKilobytes();
        if (actionName_.isEmpty()) return Finish();
        RunSoon([this] { Open(); });
        break;
      case Stage::kOpening:
        openedAt_ = now;
        if (!compute_) return Finish();
        RunSoon([this] { Compute(); });
        break;
      case Stage::kComputing:
        computedAt_ = now;
        Finish();
        break;
      default:
        break;
    }
  }

  // The next step runs from the event loop, not from inside the dispatcher's signal.
  template <typename Step>
  void RunSoon(Step step) {
    running_ = true;
    QTimer::singleShot(0, this, [this, step] {
      running_ = false;
      step();
    });
  }

  void Open() {
    QAction* action = mainWindow_ ? mainWindow_->findChild<QAction*>(actionName_) : nullptr;
    if (action == nullptr) return Fail("no action " + actionName_.toStdString());
    stage_ = Stage::kOpening;
    openStartedAt_ = MonotonicNanoseconds();
    action->trigger();
  }

  void Compute() {
    auto* area = mainWindow_ ? mainWindow_->findChild<QMdiArea*>() : nullptr;
    const QList<QMdiSubWindow*> windows =
        area ? area->subWindowList(QMdiArea::CreationOrder) : QList<QMdiSubWindow*>();
    auto* button = windows.isEmpty()
                       ? nullptr
                       : windows.last()->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"));
    if (button == nullptr) return Fail("no compute button in the opened window");
    stage_ = Stage::kComputing;
    computeStartedAt_ = MonotonicNanoseconds();
    button->click();
  }

  void Finish() {
    stage_ = Stage::kDone;
    const std::int64_t openNanoseconds =
        actionName_.isEmpty()
            ? 0
            : (openedAt_ - openStartedAt_) + (compute_ ? computedAt_ - computeStartedAt_ : 0);
    char line[256];
    const int length = std::snprintf(
        line, sizeof line,
        "shown_ns=%lld shown_cpu_ns=%lld shown_peak_kb=%ld open_ns=%lld peak_kb=%ld\n",
        static_cast<long long>(shownAt_), static_cast<long long>(shownCpuNanoseconds_),
        shownPeakKilobytes_, static_cast<long long>(openNanoseconds), PeakResidentKilobytes());
    Report(line, length);
    std::_Exit(0);
  }

  void Fail(const std::string& why) {
    const std::string line = "error=" + why + "\n";
    Report(line.c_str(), static_cast<int>(line.size()));
    std::_Exit(3);
  }

  void Report(const char* text, int length) const {
    if (fd_ <= 2 || length <= 0) return;
    const ssize_t written = write(fd_, text, static_cast<std::size_t>(length));
    (void)written;  // the harness sees a short line as a failed run
  }

  Stage stage_ = Stage::kWaitingForMainWindow;
  bool running_ = false;
  PendingFunction pending_ = nullptr;
  int fd_ = -1;
  QString actionName_;
  bool compute_ = false;
  QPointer<QMainWindow> mainWindow_;
  std::int64_t shownAt_ = 0;
  std::int64_t shownCpuNanoseconds_ = 0;  // the process's processor time until then
  long shownPeakKilobytes_ = -1;
  std::int64_t openStartedAt_ = 0;
  std::int64_t openedAt_ = 0;
  std::int64_t computeStartedAt_ = 0;
  std::int64_t computedAt_ = 0;
};

}  // namespace

class StartupProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe.json")

 public:
  QObject* create(const QString& key, const QString& /*parameters*/) override {
    if (key.compare(QLatin1String("velunorstartupprobe"), Qt::CaseInsensitive) != 0) {
      return nullptr;
    }
    return new StartupProbe;
  }
};

#include "startup_probe.moc"
