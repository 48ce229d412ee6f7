/*
 * Links a calculation form's result box to a picture window through the box's context menu.
 * followRun keeps the latest outcome and passes it to an open window; showPicture opens a window
 * from that outcome or brings the existing one forward. forgetCompute drops the outcome, after
 * which showPicture returns null until another run is followed.
 */
#include "calcwindow/result_picture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <utility>
#include <variant>

#include "picturewindow/picture_form.h"

namespace velunor::ui {
namespace {

const QString kShowPicture = QStringLiteral("Zobrazit obrázek");

}  // namespace

ResultPictureLink::ResultPictureLink(MdiChildForm& form, QPlainTextEdit& resultBox)
    : QObject(&form), form_(form), resultBox_(resultBox) {
  setObjectName(QStringLiteral("ResultPictureLink"));
  resultBox_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&resultBox_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& position) { showMenu(position); });
}

QMenu* ResultPictureLink::createMenu(QWidget* parent) {
  QMenu* menu = resultBox_.createStandardContextMenu();
  // The flags are passed again because setParent with a parent alone resets them, and the menu
  // would stop being a popup.
  menu->setParent(parent, menu->windowFlags());
  menu->addSeparator();
  QAction* show = menu->addAction(kShowPicture);
  show->setObjectName(QStringLiteral("ShowPictureAction"));
  show->setEnabled(hasComputed());
  connect(show, &QAction::triggered, this, [this] { showPicture(); });
  return menu;
}

void ResultPictureLink::showMenu(const QPoint& position) {
  QMenu* menu = createMenu(&resultBox_);
  // popup returns at once, so the menu must outlive this call and free itself on closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The position is in the box's viewport, as for every scroll area.
  menu->popup(resultBox_.viewport()->mapToGlobal(position));
}

TPictureForm* ResultPictureLink::showPicture() {
  if (!lastOutcome_) return nullptr;
  if (picture_ == nullptr) {
    const QString title = QStringLiteral("Obrázek: ") + form_.windowTitle().trimmed();
    const QMdiSubWindow* frame = form_.subWindow();
    picture_ = OpenPictureWindow(frame != nullptr ? frame->mdiArea() : nullptr, title,
                                 *lastOutcome_, SharedCoastlines(), frame);
  } else if (QMdiSubWindow* frame = picture_->subWindow()) {
    frame->showNormal();
    if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
  } else {
    picture_->raise();
    picture_->activateWindow();
  }
  return picture_;
}

void ResultPictureLink::forgetCompute() {
  lastOutcome_.reset();
  if (picture_ != nullptr) picture_->showNoResult();
}

// A NoNewPicture outcome is dropped only when an earlier one is held. As the first run, or the
// first after forgetCompute, it is stored, and showPicture can then open a window.
void ResultPictureLink::followRun(charts::PictureOutcome outcome) {
  // A run that showed a message leaves the earlier result, also for a picture window opened
  // after it.
  if (lastOutcome_ && std::holds_alternative<charts::NoNewPicture>(outcome)) return;
  lastOutcome_ = std::move(outcome);
  if (picture_ != nullptr) picture_->showResultOf(*lastOutcome_);
}

}  // namespace velunor::ui
