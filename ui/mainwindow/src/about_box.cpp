#include "mainwindow/about_box.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "mainwindow/pictures.h"
#include "mainwindow/svg_picture.h"

namespace velunor::ui {

namespace {

constexpr QSize kClientSize(245, 218);
constexpr QRect kPanelGeometry(8, 8, 233, 161);
constexpr QSize kPictureSize(41, 41);
constexpr QRect kButtonGeometry(80, 184, 75, 25);
constexpr int kCommentsWidth = 136;
constexpr int kFontPoints = 8;
constexpr int kProductNamePoints = 11;

QScreen* ScreenToCentreOn() {
  if (QWindow* window = QGuiApplication::focusWindow()) return window->screen();
  return QGuiApplication::primaryScreen();
}

}  // namespace

TfAboutBox::TfAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("fAboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(kClientSize);
  QFont formFont = font();
  formFont.setPointSize(kFontPoints);
  setFont(formFont);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(kPanelGeometry);

  Image1 = new SvgPicture(QString::fromLatin1(pictures::kProgramIcon), Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(QRect(QPoint(8, 8), kPictureSize));

  ProductName = new QLabel(QStringLiteral("Velunor"), Panel1);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  QFont nameFont = formFont;
  nameFont.setPointSize(kProductNamePoints);
  ProductName->setFont(nameFont);
  ProductName->move(88, 16);
  ProductName->adjustSize();

  Version = new QLabel(QStringLiteral("v 1.4"), Panel1);
  Version->setObjectName(QStringLiteral("Version"));
  Version->move(88, 40);
  Version->adjustSize();

  ProgramIcon = new SvgPicture(QString::fromLatin1(pictures::kEarthGlobe), Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(
      QRect(QPoint(kPanelGeometry.width() - 8 - kPictureSize.width(), 8), kPictureSize));

  Comments = new QLabel(
      QString::fromUtf8("Program pro zjištování několika málo věcí souvisejících s matematikou "
                        "či astronomií"),
      Panel1);
  Comments->setObjectName(QStringLiteral("Comments"));
  Comments->setWordWrap(true);
  Comments->setFixedWidth(kCommentsWidth);
  Comments->setFixedHeight(Comments->heightForWidth(kCommentsWidth));
  // The text was laid out for another font; with ours its last line may reach past the
  // panel's bevel, and then it moves up just enough.
  Comments->move(16, std::min(96, Panel1->contentsRect().bottom() + 1 - Comments->height()));

  BitBtn1 = new QPushButton(PictureIcon(QString::fromLatin1(pictures::kCheckMark)),
                            QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(kButtonGeometry);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  // A move now keeps QDialog from centring the box over the main window when it shows.
  const QRect screen = ScreenToCentreOn()->availableGeometry();
  move(screen.center() - QPoint(kClientSize.width() / 2, kClientSize.height() / 2));
}

void TfAboutBox::FormClick() { reject(); }

bool TfAboutBox::isOwnSurface(const QPoint& point) const {
  return rect().contains(point) && childAt(point) == nullptr;
}

void TfAboutBox::mousePressEvent(QMouseEvent* event) {
  // Clicks on the panel and its labels arrive here too (they pass them on), so the point
  // decides, not the receiver.
  pressedOnOwnSurface_ =
      event->button() == Qt::LeftButton && isOwnSurface(event->position().toPoint());
  QDialog::mousePressEvent(event);
}

void TfAboutBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressedOnOwnSurface_ && event->button() == Qt::LeftButton &&
                     isOwnSurface(event->position().toPoint());
  pressedOnOwnSurface_ = false;
  if (click) {
    FormClick();
    return;
  }
  QDialog::mouseReleaseEvent(event);
}

void TfAboutBox::keyPressEvent(QKeyEvent* event) {
  // The box has no cancel button, so Escape closes nothing.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowAboutBox() {
  auto box = std::make_unique<TfAboutBox>();
  box->exec();
}

}  // namespace velunor::ui
