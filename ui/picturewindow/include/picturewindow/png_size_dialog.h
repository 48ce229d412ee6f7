#pragma once

#include <QDialog>
#include <QSize>

class QLabel;
class QRadioButton;
class QSpinBox;

namespace velunor::ui {

// Asks the size a picture is saved at as PNG: the window's size once, twice or four times,
// or a width typed in, the height in proportion. The picture is the same at every size, only
// sharper.
class PngSizeDialog : public QDialog {
  Q_OBJECT

 public:
  // Widths that may be typed: a narrower image shows nothing legible, a wider one would take
  // more memory than a picture is worth (8000 x 8000 pixels are 256 MB).
  static constexpr int kLeastWidth = 100;
  static constexpr int kMostWidth = 8000;

  // `shown` is the picture's size in the window.
  explicit PngSizeDialog(QSize shown, QWidget* parent = nullptr);

  // The image's size for the choice made: at least 1 x 1, the typed width within the bounds
  // above, and no side beyond kMostWidth.
  QSize chosenSize() const;

 private:
  void updateTypedHeight();

  QSize shown_;
  QRadioButton* times_[3] = {};
  QRadioButton* typed_ = nullptr;
  QSpinBox* width_ = nullptr;
  QLabel* height_ = nullptr;
};

}  // namespace velunor::ui
