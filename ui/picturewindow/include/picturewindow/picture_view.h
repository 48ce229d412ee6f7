#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "charts/coastlines.h"
#include "charts/picture.h"

namespace velunor::ui {

// Draws one picture to fill the widget, laid out anew for its size; or a notice when there is
// no picture. For assistive technology it is named by the kind of picture and described by
// the report's lines it shows (or by the notice).
class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(std::shared_ptr<const charts::Coastlines> coastlines,
                       QWidget* parent = nullptr);

  void setPicture(const charts::Picture& picture);
  void setNotice(const QString& notice);  // drops the picture

  const std::optional<charts::Picture>& picture() const { return picture_; }
  QString notice() const { return notice_; }
  const charts::Coastlines* coastlines() const { return coastlines_.get(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<const charts::Coastlines> coastlines_;
  std::optional<charts::Picture> picture_;
  QString notice_;
};

}  // namespace velunor::ui
