// SVG drawings as pictures: the one way the program turns an SVG file into what Qt shows.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

namespace velunor::ui {

// An icon drawn from the SVG drawing at `path` at whatever size and pixel ratio it is asked
// for, in the drawing's own proportions; `disabledPath`, when given, is its drawing for the
// disabled state (otherwise the style greys the normal one). A path that names no readable
// drawing gives a null icon.
//
// Qt's own SVG icon engine is a plugin found by scanning the plugin folders, and it parses
// every file once to check it and again to draw it; with the toolbar's pictures that was most
// of what the program's start cost beyond a bare main window. This one parses each drawing
// once and keeps what it has drawn.
QIcon SvgIcon(const QString& path, const QString& disabledPath = QString());

// A picture on a form: an SvgIcon drawn as large as the widget allows, centred. It takes no
// input; a click on it goes to the widget beneath.
class SvgPicture : public QWidget {
  Q_OBJECT

 public:
  explicit SvgPicture(const QString& path, QWidget* parent = nullptr);

  bool isValid() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QIcon picture_;
};

}  // namespace velunor::ui
