#pragma once

#include <QSvgRenderer>
#include <QWidget>

namespace velunor::ui {

// A picture on a form: an SVG drawing scaled to the widget's size, so it stays sharp at any
// pixel ratio. It takes no input; a click on it goes to the widget beneath.
class SvgPicture : public QWidget {
  Q_OBJECT

 public:
  explicit SvgPicture(const QString& path, QWidget* parent = nullptr);

  bool isValid() const { return renderer_.isValid(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer renderer_;
};

}  // namespace velunor::ui
