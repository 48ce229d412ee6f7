// A bare MDI frame holding calculation windows, for looking at them without the main window.
// Usage: velunor-calcwindow-demo [loxodrome|twilight|weekday|sun]...  (the first three when none
// given)
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <cstdio>

#include "calcwindow/astr_form.h"
#include "calcwindow/sun_form.h"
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
  QSize largest(362, 340);
  for (const QString& name : modes) {
    if (name == u"sun") {
      const velunor::ui::TSunForm* form = velunor::ui::OpenSunWindow(area);
      largest = largest.expandedTo(form->subWindow()->size());
      offset += 24;
      continue;
    }
    velunor::ui::AstrMode mode;
    if (name == u"loxodrome") {
      mode = velunor::ui::AstrMode::amLoxodrome;
    } else if (name == u"twilight") {
      mode = velunor::ui::AstrMode::amTwilight;
    } else if (name == u"weekday") {
      mode = velunor::ui::AstrMode::amWeekday;
    } else {
      std::fprintf(stderr, "unknown window kind: %s (loxodrome, twilight, weekday or sun)\n",
                   qPrintable(name));
      return 2;
    }
    // Each opens where a new window goes, a title bar below and right of the one before.
    velunor::ui::OpenAstrWindow(area, mode);
    offset += 24;
  }
  // One window fills the frame exactly; more are cascaded.
  const int cascade = offset - 24;
  frame.resize(largest.width() + cascade, largest.height() + cascade);
  frame.show();
  return application.exec();
}
