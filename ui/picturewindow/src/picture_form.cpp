#include "picturewindow/picture_form.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "charts/paint_picture.h"
#include "output/output_file.h"
#include "picturewindow/picture_view.h"
#include "picturewindow/png_size_dialog.h"
#include "platform/file_failure_text.h"
#include "platform/message_boxes.h"

namespace velunor::ui {
namespace {

const QString kNoResult = QStringLiteral("Výpočet skončil chybou, není co zobrazit.");
const QString kCleared = QStringLiteral("Zadání bylo vymazáno, obrázek ukáže až příští výpočet.");
// Narrower than this a picture window beside its calculation window shows too little; it then
// opens where the area puts it.
constexpr int kLeastPictureWidth = 320;
const QString kSvgFilter = QStringLiteral("Obrázek SVG (*.svg)");
const QString kPngFilter = QStringLiteral("Obrázek PNG (*.png)");

bool IsSvgPath(const QString& path) { return path.endsWith(u".svg", Qt::CaseInsensitive); }

// A place for a window of `wanted` size (at least `least`) at the right of `neighbour`, else at
// its left, within `room`; narrower than wanted where that makes it fit. None when neither side
// has room.
std::optional<QRect> PlaceBeside(QRect neighbour, QSize wanted, QSize least, QSize room) {
  const int height = std::min(wanted.height(), room.height());
  // Lines up with the neighbour's top, moved as needed to stay inside the area. The height is
  // already capped at the room, so the upper bound cannot fall below 0, which std::clamp requires.
  const int top = std::clamp(neighbour.top(), 0, room.height() - height);
  // QRect::right() is the last column inside the rectangle, hence the extra 1: a neighbour at 0
  // with width 400 has right() 399, which leaves 600 of a room of 1000.
  const int rightRoom = room.width() - neighbour.right() - 1;
  const int leftRoom = neighbour.left();
  const int leastWidth = std::max(least.width(), kLeastPictureWidth);
  // The right side wins whenever it is wide enough, even if the left has more room. With 600 free
  // and 700 wanted, the window becomes 600 wide.
  if (rightRoom >= leastWidth) {
    return QRect(neighbour.right() + 1, top, std::min(wanted.width(), rightRoom), height);
  }
  if (leftRoom >= leastWidth) {
    const int width = std::min(wanted.width(), leftRoom);
    // Sits flush against the neighbour's left edge, not at the edge of the area.
    return QRect(leftRoom - width, top, width, height);
  }
  return std::nullopt;
}

// The least size a picture window opens at: its picture's legible size with the window's own
// frame and buttons, and as wide as its whole title needs in the title bar (beside the icon and
// the three buttons, each about a title bar's height wide).
QSize LeastOpeningSize(const QMdiSubWindow& frame, const TPictureForm& form) {
  const PictureView& view = *form.view();
  const QSize chrome = frame.sizeHint() - view.sizeHint();
  const QSize picture = view.picture() ? charts::LegibleSize(*view.picture()) : view.sizeHint();
  QStyleOptionTitleBar option;
  option.initFrom(&frame);
  const int bar = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame);
  const int title = QFontMetrics(frame.font()).horizontalAdvance(form.windowTitle()) + 5 * bar;
  return (picture + chrome).expandedTo(QSize(title, 0));
}

}  // namespace

TPictureForm::TPictureForm(std::shared_ptr<const charts::Coastlines> coastlines, QWidget* parent)
    : MdiChildForm(parent) {
  setObjectName(QStringLiteral("PictureForm"));
  view_ = new PictureView(std::move(coastlines), this);
  copyButton_ = new QPushButton(QStringLiteral("Kopírovat"), this);
  copyButton_->setObjectName(QStringLiteral("CopyButton"));
  copyButton_->setToolTip(QStringLiteral("Zkopíruje obrázek a řádky výsledku do schránky"));
  copyButton_->setStatusTip(copyButton_->toolTip());
  saveButton_ = new QPushButton(QStringLiteral("Uložit…"), this);
  saveButton_->setObjectName(QStringLiteral("SaveButton"));
  saveButton_->setToolTip(QStringLiteral("Uloží obrázek jako SVG nebo PNG zvolené velikosti"));
  saveButton_->setStatusTip(saveButton_->toolTip());
  closeButton_ = new QPushButton(QStringLiteral("Zavři"), this);
  closeButton_->setObjectName(QStringLiteral("CloseButton"));
  for (QPushButton* button : {copyButton_, saveButton_, closeButton_})
    button->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copyButton_);
  buttons->addWidget(saveButton_);
  buttons->addStretch();
  buttons->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);

  connect(copyButton_, &QPushButton::clicked, this, [this] { copyToClipboard(); });
  connect(saveButton_, &QPushButton::clicked, this, [this] { saveWithDialog(); });
  connect(closeButton_, &QPushButton::clicked, this, [this] { closeWindow(); });
}

TPictureForm::~TPictureForm() = default;

void TPictureForm::showResultOf(const charts::PictureOutcome& outcome) {
  if (const auto* picture = std::get_if<charts::Picture>(&outcome)) {
    view_->setPicture(*picture);
  } else if (std::holds_alternative<charts::NoPicture>(outcome)) {
    view_->setNotice(kNoResult);
  }
  // Asked of the view and not of the outcome: an outcome that is neither a picture nor NoPicture
  // leaves the view as it was, and an earlier picture can still be copied and saved.
  const bool drawn = view_->picture().has_value();
  copyButton_->setEnabled(drawn);
  saveButton_->setEnabled(drawn);
}

void TPictureForm::showNoResult() {
  view_->setNotice(kCleared);
  copyButton_->setEnabled(false);
  saveButton_->setEnabled(false);
}

QSize TPictureForm::shownSize() const {
  // An image of empty size could not be drawn, so the size hint stands in while the view has no
  // area.
  return view_->size().isEmpty() ? view_->sizeHint() : view_->size();
}

QImage TPictureForm::renderImage(QSize size) const {
  // Without a picture the notice is drawn instead, so the image still matches what the window
  // shows.
  if (view_->picture()) return charts::RenderPicture(*view_->picture(), size, view_->coastlines());
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  charts::PaintNotice(painter, size, view_->notice());
  return image;
}

QString TPictureForm::saveTo(const QString& path, QSize pngSize) const {
  if (!view_->picture()) return QStringLiteral("Není co uložit.");
  QByteArray bytes;
  if (IsSvgPath(path)) {
    bytes = charts::PictureSvg(*view_->picture(), shownSize(), view_->coastlines());
  } else {
    const QImage image =
        charts::RenderPicture(*view_->picture(), shownSize(),
                              pngSize.isEmpty() ? shownSize() : pngSize, view_->coastlines());
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
      return QStringLiteral("PNG nelze vytvořit.");
    }
  }
  // Only a regular file: a FIFO's reader, or a device, could keep the window waiting.
  const std::optional<output::OutputFailure> failure = output::WriteOutputFile(
      QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size()),
      output::OtherFiles::kRefuse);
  return failure ? FileFailureText(*failure) : QString();
}

void TPictureForm::copyToClipboard() const {
  if (!view_->picture()) return;
  auto* data = new QMimeData;
  data->setImageData(renderImage(shownSize()));
  data->setData(QStringLiteral("image/svg+xml"),
                charts::PictureSvg(*view_->picture(), shownSize(), view_->coastlines()));
  QStringList lines;
  for (const std::string& line : charts::ReportLinesOf(*view_->picture())) {
    lines << QString::fromStdString(line);
  }
  data->setText(lines.join(u'\n') + u'\n');
  QGuiApplication::clipboard()->setMimeData(data);
}

void TPictureForm::saveWithDialog() {
  QString filter = kSvgFilter;
  QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Uložit obrázek"), QStringLiteral("obrazek.svg"),
      kSvgFilter + QStringLiteral(";;") + kPngFilter, &filter);
  if (path.isEmpty()) return;
  if (!IsSvgPath(path) && !path.endsWith(u".png", Qt::CaseInsensitive)) {
    path += filter == kPngFilter ? QStringLiteral(".png") : QStringLiteral(".svg");
  }
  QSize pngSize;
  if (!IsSvgPath(path)) {
    PngSizeDialog sizes(shownSize(), this);
    if (sizes.exec() != QDialog::Accepted) return;
    pngSize = sizes.chosenSize();
  }
  const QString problem = saveTo(path, pngSize);
  if (!problem.isEmpty()) {
    ShowMessageBox({MessageBoxKind::kError, QStringLiteral("Uložit obrázek"),
                    path + QStringLiteral(": ") + problem});
  }
}

std::shared_ptr<const charts::Coastlines> SharedCoastlines() {
  // Runs once, on the first call. A null result is kept as well, so a failed load is not retried
  // and its warning is not repeated.
  static const std::shared_ptr<const charts::Coastlines> loaded = [] {
    charts::LoadedCoastlines load = charts::LoadCoastlines();
    if (!load.damage.empty()) qWarning("Coastlines left out: %s", load.damage.c_str());
    return std::move(load.coastlines);
  }();
  return loaded;
}

TPictureForm* OpenPictureWindow(QMdiArea* area, const QString& title,
                                const charts::PictureOutcome& outcome,
                                std::shared_ptr<const charts::Coastlines> coastlines,
                                const QMdiSubWindow* beside) {
  auto* form = new TPictureForm(std::move(coastlines));
  form->setWindowTitle(title);
  form->showResultOf(outcome);
  if (area == nullptr) {
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
  }
  QMdiSubWindow* frame = area->addSubWindow(form);
  const QSize room = area->viewport()->size();
  const QSize wanted = frame->sizeHint().boundedTo(room);
  const QSize least = LeastOpeningSize(*frame, *form).boundedTo(room);
  frame->resize(wanted.expandedTo(least));
  std::optional<QRect> place;
  if (beside != nullptr) place = PlaceBeside(beside->geometry(), frame->size(), least, room);
  if (!place && beside != nullptr) {
    // No side has room enough: at its least width, as high as it would be, at the area's
    // right edge, level with the calculation window, over as little of it as that leaves.
    const QSize size = QSize(least.width(), frame->height())
                           .expandedTo(QSize(std::min(kLeastPictureWidth, room.width()), 0));
    const int top = std::clamp(beside->y(), 0, room.height() - size.height());
    place = QRect(QPoint(room.width() - size.width(), top), size);
  }
  if (place) frame->setGeometry(*place);
  frame->show();
  area->setActiveSubWindow(frame);
  return form;
}

}  // namespace velunor::ui
