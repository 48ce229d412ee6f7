#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "charts/coastlines.h"
#include "charts/picture.h"
#include "platform/mdi_child_form.h"

class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace velunor::ui {

class PictureView;

// A picture window: the picture of a calculation window's last result, scaled to the window,
// with buttons that copy it to the clipboard and save it as SVG or PNG. It is the content
// widget of an MDI subwindow, with the keys of the other windows, and computes nothing itself:
// it is handed the picture of the calculation window's report run (charts::PictureOf).
class TPictureForm : public MdiChildForm {
  Q_OBJECT

 public:
  explicit TPictureForm(std::shared_ptr<const charts::Coastlines> coastlines,
                        QWidget* parent = nullptr);
  ~TPictureForm() override;

  // Follows a compute of the calculation window: its picture; the earlier one when the report
  // showed a message or stopped; a notice when it failed.
  void showResultOf(const charts::PictureOutcome& outcome);
  // Follows a reset of the calculation window: no picture until its next compute.
  void showNoResult();

  PictureView* view() const { return view_; }

  // The picture as the window shows it, drawn at `size`.
  QImage renderImage(QSize size) const;
  // An SVG file when `path` ends in ".svg" (any case), a PNG file otherwise, as
  // velunor::output::WriteOutputFile writes a regular file; a FIFO or a device is refused. The
  // picture is laid out at the size the window shows; a PNG is `pngSize` pixels (the window's
  // size when empty), the same picture scaled. Returns why it failed in Czech (FileFailureText),
  // or an empty text.
  QString saveTo(const QString& path, QSize pngSize = {}) const;
  // The picture as an image and as SVG, and the report's lines it shows as text.
  void copyToClipboard() const;
  // Asks for a file name and, for a PNG, the image's size (PngSizeDialog), and saves there; a
  // failure ends in an error box.
  void saveWithDialog();

 private:
  QSize shownSize() const;

  PictureView* view_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

// The coastlines of the World Data Bank II files, loaded on first use and shared read-only by
// every picture window of the process; null when the package is not installed or its files
// are damaged (then a warning names the file).
std::shared_ptr<const charts::Coastlines> SharedCoastlines();

// Creates a picture window titled `title` with the picture of `outcome` as a new subwindow of
// `area` (as a window of its own when `area` is null), sized for its picture as far as the area
// allows, and shows it: beside `beside` (its calculation window's subwindow, may be null) where
// the area leaves room at its right or left, so that it covers none of that window's controls.
TPictureForm* OpenPictureWindow(QMdiArea* area, const QString& title,
                                const charts::PictureOutcome& outcome,
                                std::shared_ptr<const charts::Coastlines> coastlines,
                                const QMdiSubWindow* beside = nullptr);

}  // namespace velunor::ui
