// The picture window's costs as a user meets them: opening it from a computed calculation
// window (first paint included), and a compute in the calculation window with the picture
// following it (repaint included). Run offscreen; see docs/performance.md.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

#include "calcwindow/astr_form.h"
#include "calcwindow/result_picture.h"
#include "charts/coastlines.h"
#include "charts/route_chart.h"
#include "picturewindow/picture_form.h"
#include "picturewindow/picture_view.h"
#include "platform/application.h"
#include "platform/message_boxes.h"

namespace {

using velunor::ui::OpenAstrWindow;
using velunor::ui::ResultPictureLink;
using velunor::ui::TAstrForm1;
using velunor::ui::TPictureForm;

// Counts the paint events that reach one widget while the counter lives, by filtering that
// widget's events. The widget must outlive the counter, whose destructor still calls it.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
  ~PaintCounter() override { widget_->removeEventFilter(this); }
  int paints() const { return paints_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_;
    // False lets the event go on to the widget, so counting a paint does not suppress it.
    return false;
  }

 private:
  QWidget* widget_;
  int paints_ = 0;
};

// A main window's MDI area at the size of the program's, with one calculation window in it.
class Frame {
 public:
  // The central widget belongs to the main window, so area_ is a plain pointer that window_
  // deletes.
  explicit Frame(velunor::ui::AstrMode mode) : area_(new QMdiArea) {
    window_.setCentralWidget(area_);
    window_.resize(1200, 900);
    window_.show();
    form_ = OpenAstrWindow(area_, mode);
    if (mode == velunor::ui::AstrMode::amLoxodrome) {
      const char* texts[] = {"50", "14", "40", "-74"};
      // Edit1 to Edit4 take texts[0] to texts[3], so Edit3 gets "40".
      for (int field = 1; field <= 4; ++field) {
        form_->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(field))
            ->setText(texts[field - 1]);
      }
    }
    // Computing and draining the events here keeps the setup out of the timed loops, which start
    // after construction.
    compute();
    QCoreApplication::processEvents();
  }

  // click() runs the connected slots before it returns, so a direct handler has finished by then.
  void compute() { form_->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click(); }
  QLineEdit* edit(int field) {
    return form_->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(field));
  }
  ResultPictureLink* link() { return form_->findChild<ResultPictureLink*>(); }
  QMdiArea* area() { return area_; }

  // Shown, laid out and painted once, as the event loop does it.
  static void Settle(TPictureForm* picture) {
    // The counter has to be in place before the events are processed, or a paint delivered there
    // would go unseen. If none came, repaint() forces one at once, so each settled round includes
    // at least one paint of the view.
    PaintCounter counter(picture->view());
    QCoreApplication::processEvents();
    if (counter.paints() == 0) picture->view()->repaint();
  }

  // The picture sits inside an MDI subwindow, so its parent is what gets closed. No event loop is
  // running under exec() here, and processEvents() alone would leave deferred deletions pending,
  // so they are sent explicitly. The caller must not use the picture afterwards.
  static void Close(TPictureForm* picture) {
    qobject_cast<QMdiSubWindow*>(picture->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

 private:
  QMainWindow window_;
  QMdiArea* area_;
  TAstrForm1* form_ = nullptr;
};

// Worked out on the first call and kept for the life of the process. std::get throws if the
// outcome holds no picture or the picture is not a route.
const velunor::charts::RoutePicture& PragueToNewYork() {
  static const velunor::charts::RoutePicture route = [] {
    return std::get<velunor::charts::RoutePicture>(
        std::get<velunor::charts::Picture>(velunor::charts::PictureOf(
            velunor::RunLoxodrome({velunor::AngleNotation::kDecimal, {"50", "14", "40", "-74"}}))));
  }();
  return route;
}

// The route chart's two halves: what it draws, worked out, and the drawing of it.
void BM_RouteChartLayOut(benchmark::State& state) {
  // Loaded before the loop so that loading is not timed, and held in a local because the layout
  // receives only a raw pointer.
  const auto coastlines = velunor::charts::LoadCoastlines().coastlines;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        velunor::charts::LayOutRouteChart(PragueToNewYork(), {760, 520}, coastlines.get()));
  }
}
BENCHMARK(BM_RouteChartLayOut)->Unit(benchmark::kMillisecond);

void BM_RouteChartPaint(benchmark::State& state) {
  const auto coastlines = velunor::charts::LoadCoastlines().coastlines;
  const velunor::charts::RouteChartScene scene =
      velunor::charts::LayOutRouteChart(PragueToNewYork(), {760, 520}, coastlines.get());
  // The same 760 by 520 as the scene was laid out for.
  QImage image(760, 520, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // A new painter each round, so beginning and ending the painting count towards the time.
    QPainter painter(&image);
    velunor::charts::PaintRouteChart(painter, scene);
  }
}
BENCHMARK(BM_RouteChartPaint)->Unit(benchmark::kMillisecond);

void BM_LoadCoastlines(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velunor::charts::LoadCoastlines().coastlines);
}
BENCHMARK(BM_LoadCoastlines)->Unit(benchmark::kMillisecond);

// The first picture window of a process also loads the coastlines, which every later one
// shares.
void BM_OpenRouteChartLoadingCoastlines(benchmark::State& state) {
  Frame frame(velunor::ui::AstrMode::amLoxodrome);
  // Calculated once, outside the loop, so a round covers loading the coastlines, opening the
  // window and its first paint, but not the calculation.
  const velunor::charts::PictureOutcome route = velunor::charts::PictureOf(
      velunor::RunLoxodrome({velunor::AngleNotation::kDecimal, {"50", "14", "40", "-74"}}));
  for (auto _ : state) {
    TPictureForm* picture =
        velunor::ui::OpenPictureWindow(frame.area(), QStringLiteral("Obrázek"), route,
                                       velunor::charts::LoadCoastlines().coastlines);
    Frame::Settle(picture);
    // Closing and deleting the window is kept out of the time.
    state.PauseTiming();
    Frame::Close(picture);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenRouteChartLoadingCoastlines)->Unit(benchmark::kMillisecond);

void BM_OpenPictureWindow(benchmark::State& state) {
  // The benchmark argument, 1 to 3, is cast directly to the mode, so renumbering AstrMode would
  // change what each case measures.
  Frame frame(static_cast<velunor::ui::AstrMode>(state.range(0)));
  for (auto _ : state) {
    TPictureForm* picture = frame.link()->showPicture();
    Frame::Settle(picture);
    state.PauseTiming();
    Frame::Close(picture);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPictureWindow)
    ->ArgName("mode")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

// One picture window stays open throughout; each round changes a field, computes and waits for the
// view to paint.
void BM_ComputeAndRedraw(benchmark::State& state) {
  Frame frame(static_cast<velunor::ui::AstrMode>(state.range(0)));
  TPictureForm* picture = frame.link()->showPicture();
  Frame::Settle(picture);
  int turn = 0;
  // The latitude, or the day of the month.
  QLineEdit* field = frame.edit(state.range(0) == 3 ? 3 : 1);
  for (auto _ : state) {
    // Round one writes 18, round two 17, and so on, so each compute gets a different input from
    // the one before.
    field->setText(++turn % 2 == 0 ? QStringLiteral("17") : QStringLiteral("18"));
    frame.compute();
    Frame::Settle(picture);
  }
}
BENCHMARK(BM_ComputeAndRedraw)
    ->ArgName("mode")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before the application is constructed, because Qt picks its platform plugin then. A value
  // already in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Widgets need an application object, so it must exist before the benchmarks run and build their
  // frames.
  velunor::ui::Application application(argc, argv);
  // A message box would wait for a click that never comes.
  const velunor::ui::ScopedMessageBoxHandler noBoxes([](const velunor::ui::MessageBoxRequest&) {});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
