#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

#include "charts/picture.h"
#include "picturewindow/picture_form.h"
#include "platform/mdi_child_form.h"

class QMenu;
class QPlainTextEdit;
class QPoint;

namespace velunor::ui {

// Ties a calculation window's result box to its picture window: the entry "Zobrazit obrázek"
// in the box's context menu opens the picture of the last compute (or brings its window to the
// front), and the picture follows every later compute. It keeps the picture of the last run
// the window handed it; nothing is computed again for the picture.
class ResultPictureLink : public QObject {
  Q_OBJECT

 public:
  // Lives as long as the form (a calculation window, whose title names the picture window);
  // takes over the result box's context menu.
  ResultPictureLink(MdiChildForm& form, QPlainTextEdit& resultBox);

  // The box's own entries, then "Zobrazit obrázek", enabled once the window has computed.
  QMenu* createMenu(QWidget* parent);

  // The picture window of this calculation window, opened in its MDI area when there is none.
  // Null when the window has not computed yet.
  TPictureForm* showPicture();

  TPictureForm* pictureWindow() const { return picture_; }
  bool hasComputed() const { return lastOutcome_.has_value(); }

  // The picture of the window's report run at a compute, before the run's lines go to the box.
  void followRun(charts::PictureOutcome outcome);

  // The window's fields and result box were reset: its picture goes with them, and an open
  // picture window says there is no result.
  void forgetCompute();

 private:
  void showMenu(const QPoint& position);

  MdiChildForm& form_;
  QPlainTextEdit& resultBox_;
  std::optional<charts::PictureOutcome> lastOutcome_;
  QPointer<TPictureForm> picture_;
};

}  // namespace velunor::ui
