// A bare MDI frame holding calculation windows, for looking at them without the main window.
// Usage: velunor-calcwindow-demo [loxodrome|twilight|weekday]...  (all three when none given)
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <cstdio>

#include "calcwindow/astr_form.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  velunor::ui::Application application(argc, argv);

  QStringList modes = application.arguments().mid(1);
  if (modes.isEmpty()) modes = {"loxodrome", "twilight", "weekday"};

  QMainWindow frame;
  frame.setWindowTitle(QStringLiteral("Velunor calculation windows"));
  auto* area = new QMdiArea(&frame);
  frame.setCentralWidget(area);

  int offset = 0;
  for (const QString& name : modes) {
    velunor::ui::AstrMode mode;
    if (name == u"loxodrome") {
      mode = velunor::ui::AstrMode::amLoxodrome;
    } else if (name == u"twilight") {
      mode = velunor::ui::AstrMode::amTwilight;
    } else if (name == u"weekday") {
      mode = velunor::ui::AstrMode::amWeekday;
    } else {
      std::fprintf(stderr, "unknown window kind: %s (loxodrome, twilight or weekday)\n",
                   qPrintable(name));
      return 2;
    }
    velunor::ui::TAstrForm1* form = velunor::ui::OpenAstrWindow(area, mode);
    if (auto* window = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
      window->move(offset, offset);
    }
    offset += 24;
  }
  // One window fills the frame exactly; more are cascaded.
  const int cascade = offset - 24;
  frame.resize(362 + cascade, 340 + cascade);
  frame.show();
  return application.exec();
}
