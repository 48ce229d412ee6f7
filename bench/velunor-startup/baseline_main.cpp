// The baseline that velunor-startup compares the program with: what Qt alone costs for the
// same kind of window. A main window with an MDI area, a menu bar with as many menus and items,
// a toolbar and a status bar; its three calculation actions open a plain widget window with
// the same standard controls as a calculation window, whose compute button writes two fixed
// lines. Nothing of the program is used, and the pictures are left out: no SVG, no resources.

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QWidget* InputPage(bool masked) {
  auto* page = new QWidget;
  auto* grid = new QVBoxLayout(page);
  grid->addWidget(new QLabel(QStringLiteral("Zadej zeměpisnou")));
  for (int row = 0; row < 2; ++row) {
    auto* line = new QHBoxLayout;
    for (int column = 0; column < 2; ++column) {
      line->addWidget(new QLabel(row == 0 ? QStringLiteral("šířku :") : QStringLiteral("délku :")));
      auto* field = new QLineEdit;
      if (masked) {
        field->setInputMask(QStringLiteral(" #000* 00' 00\";_"));
      } else {
        field->setText(QStringLiteral("0"));
      }
      line->addWidget(field);
    }
    grid->addLayout(line);
  }
  return page;
}

QWidget* CalculationWindow(const QString& title, bool computeAtOnce) {
  auto* window = new QWidget;
  window->setWindowTitle(title);
  window->resize(362, 340);
  auto* layout = new QVBoxLayout(window);

  auto* pages = new QStackedWidget;
  pages->addWidget(InputPage(true));
  pages->addWidget(InputPage(false));
  pages->setCurrentIndex(1);
  layout->addWidget(pages);

  auto* kind = new QGroupBox(QStringLiteral("Zadávat"));
  auto* kindLayout = new QVBoxLayout(kind);
  kindLayout->addWidget(new QRadioButton(QStringLiteral("min. a sec.")));
  auto* decimal = new QRadioButton(QStringLiteral("desetiny"));
  decimal->setChecked(true);
  kindLayout->addWidget(decimal);
  layout->addWidget(kind);

  layout->addWidget(new QLabel(QStringLiteral("Výsledky:")));
  auto* results = new QPlainTextEdit;
  layout->addWidget(results);

  auto* buttons = new QHBoxLayout;
  auto* compute = new QPushButton(QStringLiteral("Spočti"));
  compute->setObjectName(QStringLiteral("BitBtn1"));
  auto* close = new QPushButton(QStringLiteral("Zavři"));
  buttons->addWidget(compute);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  auto write = [results] {
    results->clear();
    results->appendPlainText(QString());
    results->appendPlainText(QStringLiteral(" Den je  sobota "));
  };
  QObject::connect(compute, &QPushButton::clicked, results, write);
  if (computeAtOnce) write();
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);

  QMainWindow mainWindow;
  mainWindow.setWindowTitle(QStringLiteral("Matematika a astronomie"));
  mainWindow.resize(697, 490);
  auto* area = new QMdiArea;
  mainWindow.setCentralWidget(area);

  auto open = [area](const QString& title, bool computeAtOnce) {
    QMdiSubWindow* window = area->addSubWindow(CalculationWindow(title, computeAtOnce));
    window->show();
  };

  // As many menus and items as the program's menu bar.
  struct Menu {
    const char* title;
    int items;
  };
  const Menu menus[] = {{"&File", 7}, {"&Matematika", 6}, {"&Astronomie", 0},
                        {"&Edit", 3}, {"&Window", 4},     {"&Help", 1}};
  for (const Menu& entry : menus) {
    QMenu* menu = mainWindow.menuBar()->addMenu(QString::fromUtf8(entry.title));
    for (int i = 0; i < entry.items; ++i) menu->addAction(QStringLiteral("Item %1").arg(i + 1));
    if (entry.items != 0) continue;
    struct Calculation {
      const char* name;
      const char* caption;
      bool computeAtOnce;
    };
    for (const Calculation& c : {Calculation{"Uridatum1", "&Urči datum", true},
                                 Calculation{"Loxodroma1", "&Loxodroma - ortodroma", false},
                                 Calculation{"Soumrakovjevy1", "&Soumrakové jevy", false}}) {
      QAction* action = menu->addAction(QString::fromUtf8(c.caption));
      action->setObjectName(QString::fromLatin1(c.name));
      QObject::connect(action, &QAction::triggered, area,
                       [open, c] { open(QString::fromUtf8(c.caption), c.computeAtOnce); });
    }
  }

  QToolBar* toolBar = mainWindow.addToolBar(QStringLiteral("ToolBar1"));
  for (const char* text : {"Soumrak", "Den", "Loxodroma", "Soumrakové jevy", "Konec"}) {
    toolBar->addAction(QString::fromUtf8(text));
  }
  mainWindow.statusBar()->showMessage(QString());

  mainWindow.show();
  return QApplication::exec();
}
