// The main window: its menu and toolbar, declared as tables, and their handlers.
#include "mainwindow/mdi_zakl_form.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <span>

#include "calcwindow/astr_form.h"
#include "calcwindow/route_form.h"
#include "calcwindow/sun_form.h"
#include "mainwindow/about_box.h"
#include "mainwindow/pictures.h"
#include "platform/application.h"
#include "platform/error_edge.h"
#include "platform/mdi_arrangement.h"
#include "platform/outer_size.h"
#include "platform/tool_bar.h"

namespace velunor::ui {

namespace {

using Handler = void (TMdiZaklForm::*)();

constexpr QSize kOuterSize(697, 490);
constexpr int kStatusBarHeight = 19;
constexpr int kToolButtonHeight = 22;

// Texts are UTF-8. A null caption is a separator; a null handler, an item nothing is bound to.
struct MenuItem {
  // Becomes the action's object name and is read as Latin-1, unlike the caption and the hint.
  const char* name;
  const char* caption;
  bool enabled;
  const char* hint;
  Handler click;
};

struct Menu {
  const char* name;
  const char* caption;
  bool enabled;
  const char* hint;
  // Only refers to the item table, which must therefore be a static array declared before kMenus.
  std::span<const MenuItem> items;
};

constexpr MenuItem kFileItems[] = {
    {"FileNewItem", "&New", false, "Create a new file", &TMdiZaklForm::FileNewItemClick},
    {"FileOpenItem", "&Open", false, "Open an existing file", &TMdiZaklForm::FileOpenItemClick},
    {"FileCloseItem", "&Close", false, "Close current file", &TMdiZaklForm::FileCloseItemClick},
    {"FileSaveItem", "&Save", false, "Save current file", &TMdiZaklForm::FileSaveItemClick},
    {"FileSaveAsItem", "Save &As...", false, "Save current file as...",
     &TMdiZaklForm::FileSaveAsItemClick},
    {"N1", nullptr, true, "", nullptr},
    {"FileExitItem", "E&xit", true, "Exit the application", &TMdiZaklForm::FileExitItemClick},
};

constexpr MenuItem kMathematicsItems[] = {
    {"Mocnina1", "Mo&cnina", false, "", nullptr},
    {"Odmocnina1", "O&dmocnina", false, "", nullptr},
    {"Goniomfunkce1", "&Goniometrické funkce", false, "", nullptr},
    {"Faktorial1", "&Faktorial", false, "", nullptr},
    {"Fibonacihoposloupnost1", "Fibonaciho &posloupnost", false, "", nullptr},
    {"Prvocisla1", "&Prvočísla", false, "", nullptr},
};

constexpr MenuItem kAstronomyItems[] = {
    {"Uridatum1", "&Urči datum", true, "", &TMdiZaklForm::Uridatum1Click},
    {"Loxodroma1", "&Loxodroma - ortodroma", true, "", &TMdiZaklForm::Loxodroma1Click},
    {"Soumrakovjevy1", "&Soumrakové jevy", true, "", &TMdiZaklForm::Soumrakovjevy1Click},
    {"SlunceVDen1", "Slunce v &daný den", true,
     "Východ a západ Slunce a soumraky v místním čase pro datum a místo",
     &TMdiZaklForm::SlunceVDen1Click},
    {"PlavebniTrasa1", "&Plavební trasa", true,
     "Trasa po ortodromě v námořních mílích: kurzy, vrchol, body trasy, ETA a GPX",
     &TMdiZaklForm::PlavebniTrasa1Click},
};

constexpr MenuItem kEditItems[] = {
    {"CutItem", "Cu&t", false, "Cut to clipboard", &TMdiZaklForm::CutItemClick},
    {"CopyItem", "&Copy", false, "Copy to clipboard", &TMdiZaklForm::CopyItemClick},
    {"PasteItem", "&Paste", false, "Paste from clipboard", &TMdiZaklForm::PasteItemClick},
};

constexpr MenuItem kWindowItems[] = {
    {"WindowCascadeItem", "&Cascade", true, "Arrange windows to overlap",
     &TMdiZaklForm::WindowCascadeItemClick},
    {"WindowTileItem", "&Tile", true, "Arrange windows without overlap",
     &TMdiZaklForm::WindowTileItemClick},
    {"WindowArrangeItem", "&Arrange Icons", true, "Arrange window icons at bottom of main window",
     &TMdiZaklForm::WindowArrangeItemClick},
    {"WindowMinimizeItem", "&Minimize All", true, "Minimize all windows",
     &TMdiZaklForm::WindowMinimizeItemClick},
};

constexpr MenuItem kHelpItems[] = {
    {"HelpAboutItem", "&About", true, "", &TMdiZaklForm::HelpAboutItemClick},
};

// The order here is the order in the menu bar. buildMenu finds the menu that receives the window
// list by the name Window1, so that name must stay the same in both places.
constexpr Menu kMenus[] = {
    {"File1", "&File", true, "File related commands", kFileItems},
    {"Matematics1", "&Matematika", true, "", kMathematicsItems},
    {"Astronomy1", "&Astronomie", true, "", kAstronomyItems},
    {"Edit1", "&Edit", false, "", kEditItems},
    {"Window1", "&Window", true, "Window related commands such as Tile and Cascade", kWindowItems},
    {"Help1", "&Help", true, "Help topics", kHelpItems},
};

// A null picture is a gap between buttons; the gaps and buttons stand in this order. A button
// is named for assistive technology by its hint, or by `nameWithoutHint` when it has none.
struct ToolBarItem {
  const char* name;
  // Width of the gap or button; the height is kToolButtonHeight for both.
  int width;
  const char* picture;
  QSize glyph;
  const char* hint;
  bool enabled;
  // Must be set for a button: buildToolBar connects it without the null check that buildMenu
  // makes. Gaps never use it.
  Handler click;
  // Null leaves PictureIcon with an empty path for the disabled state.
  const char* disabledPicture;
  const char* nameWithoutHint = nullptr;
};

// The widths add up to 682, so the gap of 477 is what carries the exit button towards the right
// end of a window 697 wide. Changing one width shifts every item after it.
constexpr ToolBarItem kToolBarItems[] = {
    {"Splitter3", 65, nullptr, {}, "", true, nullptr, nullptr},
    {"SpeedButton4",
     25,
     pictures::kSmilingFace,
     {24, 22},
     "",
     false,
     &TMdiZaklForm::Soumrakovjevy1Click,
     nullptr,
     "Usměvavý obličej"},
    {"Splitter4", 13, nullptr, {}, "", true, nullptr, nullptr},
    {"SpeedButton2",
     24,
     pictures::kClockFace,
     {24, 22},
     "Určení dne",
     true,
     &TMdiZaklForm::Uridatum1Click,
     nullptr},
    {"SpeedButton1",
     25,
     pictures::kGlobeOnStand,
     {16, 16},
     "Loxodroma, ortodroma",
     true,
     &TMdiZaklForm::Loxodroma1Click,
     nullptr},
    {"SpeedButton3",
     25,
     pictures::kNightSkyline,
     {16, 16},
     "Soumrakové jevy",
     true,
     &TMdiZaklForm::Soumrakovjevy1Click,
     nullptr},
    {"Splitter2", 3, nullptr, {}, "", true, nullptr, nullptr},
    {"Splitter1", 477, nullptr, {}, "", true, nullptr, nullptr},
    {"SpeedButton5",
     25,
     pictures::kOpenDoor,
     {16, 16},
     "Opust program",
     true,
     &TMdiZaklForm::FileExitItemClick,
     pictures::kOpenDoorDisabled},
};

// A handler as a slot: what it throws ends in the default error handler.
auto HandlerSlot(TMdiZaklForm* form, Handler handler) {
  // The lambda holds a plain pointer to the form. That holds up because the connections made with
  // it name the form as their context object, so Qt drops them when the form is destroyed.
  return Guarded([form, handler] { (form->*handler)(); });
}

}  // namespace

// The order matters at the end: FormCreate connects to mdiArea_ and hooks up ShowAppHint, which
// writes to statusBar_, so both must exist by then.
TMdiZaklForm::TMdiZaklForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MdiZaklForm"));
  // Closing the window also deletes it, so the form has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Matematika a astronomie"));
  setWindowIcon(ProgramIcon());
  // Right-clicking the menu or toolbar would offer to hide them.
  setContextMenuPolicy(Qt::NoContextMenu);

  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName(QStringLiteral("MdiArea"));
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);

  buildMenu();
  buildToolBar();

  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBar"));
  statusBar_->setFixedHeight(kStatusBarHeight);
  setStatusBar(statusBar_);

  KeepOuterSize(*this, kOuterSize);
  FormCreate();
}

// Runs FormDestroy while the members and child widgets still exist; the base classes delete the
// children only later.
TMdiZaklForm::~TMdiZaklForm() { FormDestroy(); }

void TMdiZaklForm::buildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  for (const Menu& entry : kMenus) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(entry.caption));
    menu->setObjectName(QString::fromLatin1(entry.name));
    // A menu appears in the bar through its menuAction, so the hint and the enabled state are set
    // there. Disabling it, as for Edit1, greys out the title and keeps the menu from opening.
    menu->menuAction()->setStatusTip(QString::fromUtf8(entry.hint));
    menu->menuAction()->setEnabled(entry.enabled);
    for (const MenuItem& item : entry.items) {
      // A separator is an action too, so it gets its name, hint and state in the same way as an
      // item.
      QAction* action = item.caption == nullptr ? menu->addSeparator()
                                                : menu->addAction(QString::fromUtf8(item.caption));
      action->setObjectName(QString::fromLatin1(item.name));
      action->setStatusTip(QString::fromUtf8(item.hint));
      action->setEnabled(item.enabled);
      // An item without a handler stays unconnected; calling through a null member pointer would
      // be undefined behaviour.
      if (item.click != nullptr)
        connect(action, &QAction::triggered, this, HandlerSlot(this, item.click));
    }
    if (menu->objectName() == QLatin1String("Window1")) windowMenu_ = menu;
  }
  // The window list is rebuilt each time the menu is about to open, so nothing has to track
  // windows that open, close or change title. The connection must follow the loop, which is where
  // windowMenu_ gets set.
  connect(windowMenu_, &QMenu::aboutToShow, this, &TMdiZaklForm::listWindowsInWindowMenu);
}

void TMdiZaklForm::buildToolBar() {
  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName(QStringLiteral("ToolBar1"));
  MakeGapsTheOnlySpacing(*toolBar);
  addToolBar(Qt::TopToolBarArea, toolBar);

  for (const ToolBarItem& item : kToolBarItems) {
    const QString name = QString::fromLatin1(item.name);
    // A gap needs only its name and width; the remaining fields apply to buttons.
    if (item.picture == nullptr) {
      AddToolBarGap(*toolBar, name, QSize(item.width, kToolButtonHeight));
      continue;
    }
    auto* button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFixedSize(item.width, kToolButtonHeight);
    button->setIcon(PictureIcon(
        QString::fromLatin1(item.picture),
        item.disabledPicture == nullptr ? QString() : QString::fromLatin1(item.disabledPicture)));
    button->setIconSize(item.glyph);
    button->setToolTip(QString::fromUtf8(item.hint));
    button->setStatusTip(QString::fromUtf8(item.hint));
    // A screen reader would otherwise find nothing to say for a button that has only a picture.
    // SpeedButton4 has an empty hint and is named by nameWithoutHint, while SpeedButton2 is named
    // by its hint. The hint itself is dereferenced here, so the table must use an empty string and
    // not null.
    button->setAccessibleName(QString::fromUtf8(
        *item.hint == '\0' && item.nameWithoutHint != nullptr ? item.nameWithoutHint : item.hint));
    button->setEnabled(item.enabled);
    connect(button, &QToolButton::clicked, this, HandlerSlot(this, item.click));
    toolBar->addWidget(button);
  }
}

void TMdiZaklForm::FormCreate() {
  // Without an Application instance the window still works, but no hint changes reach the status
  // bar. Both connections are kept in members so that FormDestroy can cut them.
  if (Application* application = Application::instance()) {
    hintConnection_ =
        connect(application, &Application::hintChanged, this, &TMdiZaklForm::ShowAppHint);
  }
  activeWindowConnection_ =
      connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMdiZaklForm::UpdateMenuItems);
}

void TMdiZaklForm::FormDestroy() {
  // The MDI area is a child, deleted after this class's own part of the object is gone, so its
  // activation signal must not reach UpdateMenuItems by then.
  disconnect(activeWindowConnection_);
  // The children go after this body has run; a hint they raise on their way must not reach
  // a status bar that is already gone.
  disconnect(hintConnection_);
}

void TMdiZaklForm::ShowAppHint() {
  const Application* application = Application::instance();
  // No timeout is given, so a hint stays until the next one replaces it; an empty hint clears the
  // bar.
  statusBar_->showMessage(application != nullptr ? application->hint() : QString());
}

void TMdiZaklForm::UpdateMenuItems() {}

void TMdiZaklForm::listWindowsInWindowMenu() {
  // Deleting an action also takes it out of the menu, so the entries of the last opening go and
  // the fixed ones from kWindowItems stay. The list must be cleared right after, as its pointers
  // are then dangling.
  qDeleteAll(windowListItems_);
  windowListItems_.clear();

  // The default order is that of creation, so a window's number does not change when another
  // window is activated.
  const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
  // Leaves before the separator is added, so the menu does not end in a stray line when no window
  // is open.
  if (windows.isEmpty()) return;
  windowListItems_.append(windowMenu_->addSeparator());
  // currentSubWindow, not activeSubWindow: the open menu has taken the activation away.
  const QMdiSubWindow* current = mdiArea_->currentSubWindow();
  for (qsizetype i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* window = windows[i];
    QString caption = window->windowTitle();
    // A single ampersand would mark a shortcut letter: the title "A&B" becomes "A&&B" and is
    // displayed as "A&B".
    caption.replace(u'&', QLatin1String("&&"));
    // Only the first nine get a digit as their shortcut: index 0 gives "&1 title" and index 9
    // gives "10 title". The caption is filled in last, so a "%1" inside a title is not taken for a
    // placeholder.
    const QString text = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(caption)
                               : QStringLiteral("%1 %2").arg(i + 1).arg(caption);
    QAction* item = windowMenu_->addAction(text);
    item->setCheckable(true);
    item->setChecked(window == current);
    // The guarded pointer covers a window destroyed after the list was built; choosing its entry
    // then does nothing. A minimized window is restored before it is activated, so that its
    // contents come into view.
    connect(item, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(window)] {
      if (!target) return;
      if (target->isMinimized()) target->showNormal();
      mdiArea_->setActiveSubWindow(target);
    });
    // Remembered so that the next opening of the menu can delete it.
    windowListItems_.append(item);
  }
}

// This and the next two handlers differ only in the mode they pass; the menu and the toolbar share
// them.
void TMdiZaklForm::Uridatum1Click() { OpenAstrWindow(mdiArea_, AstrMode::amWeekday); }

void TMdiZaklForm::Loxodroma1Click() { OpenAstrWindow(mdiArea_, AstrMode::amLoxodrome); }

void TMdiZaklForm::Soumrakovjevy1Click() { OpenAstrWindow(mdiArea_, AstrMode::amTwilight); }

void TMdiZaklForm::SlunceVDen1Click() { OpenSunWindow(mdiArea_); }

void TMdiZaklForm::PlavebniTrasa1Click() { OpenRouteWindow(mdiArea_); }

void TMdiZaklForm::WindowCascadeItemClick() { CascadeKeepingSizes(*mdiArea_); }

// Stacks the windows in rows and adds columns only when the rows would become too low.
void TMdiZaklForm::WindowTileItemClick() { TileHorizontally(*mdiArea_); }

void TMdiZaklForm::WindowArrangeItemClick() { ArrangeIcons(*mdiArea_); }

void TMdiZaklForm::WindowMinimizeItemClick() { MinimizeAll(*mdiArea_); }

// Serves both the menu item and the toolbar's door button. An accepted close also deletes the
// form, because of WA_DeleteOnClose.
void TMdiZaklForm::FileExitItemClick() { close(); }

// Returns only after the box is closed, since ShowAboutBox runs it with exec.
void TMdiZaklForm::HelpAboutItemClick() { ShowAboutBox(); }

void TMdiZaklForm::FileNewItemClick() {}
void TMdiZaklForm::FileOpenItemClick() {}
void TMdiZaklForm::FileCloseItemClick() {}
void TMdiZaklForm::FileSaveItemClick() {}
void TMdiZaklForm::FileSaveAsItemClick() {}
void TMdiZaklForm::CutItemClick() {}
void TMdiZaklForm::CopyItemClick() {}
void TMdiZaklForm::PasteItemClick() {}

}  // namespace velunor::ui
