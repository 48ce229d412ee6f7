// The About box: its panel of texts and pictures at fixed places, and its ways of closing.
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
#include "platform/form_font.h"
#include "platform/svg_picture.h"

namespace velunor::ui {

namespace {

constexpr QSize kClientSize(245, 218);
constexpr QRect kPanelGeometry(8, 8, 233, 161);
constexpr QSize kPictureSize(41, 41);
constexpr QRect kButtonGeometry(80, 184, 75, 25);
constexpr int kCommentsWidth = 136;
constexpr int kProductNamePixels = 15;  // 11 points at 96 dpi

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
  ApplyFormFont(*this);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(kPanelGeometry);

  LoadPictures();
  auto* programPicture = new SvgPicture(QString::fromLatin1(pictures::kProgramIcon), panel);
  programPicture->setObjectName(QStringLiteral("Image1"));
  programPicture->setGeometry(QRect(QPoint(8, 8), kPictureSize));

  auto* productName = new QLabel(QStringLiteral("Velunor"), panel);
  productName->setObjectName(QStringLiteral("ProductName"));
  QFont nameFont = FormFont();
  nameFont.setPixelSize(kProductNamePixels);
  productName->setFont(nameFont);
  productName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  productName->move(88, 16);
  productName->adjustSize();

  auto* version = new QLabel(QStringLiteral("v 1.4"), panel);
  version->setObjectName(QStringLiteral("Version"));
  version->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  version->move(88, 40);
  version->adjustSize();

  auto* earthPicture = new SvgPicture(QString::fromLatin1(pictures::kEarthGlobe), panel);
  earthPicture->setObjectName(QStringLiteral("ProgramIcon"));
  earthPicture->setGeometry(
      QRect(QPoint(kPanelGeometry.width() - 8 - kPictureSize.width(), 8), kPictureSize));

  auto* comments = new QLabel(
      QString::fromUtf8("Program pro zjištování několika málo věcí souvisejících s matematikou "
                        "či astronomií"),
      panel);
  comments->setObjectName(QStringLiteral("Comments"));
  comments->setWordWrap(true);
  // Its lines from the top down: a label centres its text, which would push the last line
  // past the bottom where the label is lower than the text.
  comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  comments->setFixedWidth(kCommentsWidth);
  comments->setFixedHeight(comments->heightForWidth(kCommentsWidth));
  // The text was laid out for another font; with ours its last line may reach past the
  // panel's bevel, and then it moves up just enough.
  comments->move(16, std::min(96, panel->contentsRect().bottom() + 1 - comments->height()));

  auto* okButton = new QPushButton(PictureIcon(QString::fromLatin1(pictures::kCheckMark)),
                                   QStringLiteral("OK"), this);
  okButton->setObjectName(QStringLiteral("BitBtn1"));
  okButton->setGeometry(kButtonGeometry);
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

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
