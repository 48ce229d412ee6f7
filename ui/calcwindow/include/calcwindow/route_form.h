// TRouteForm, the window of a planned passage, and OpenRouteWindow, which opens one.
#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "calc/route.h"
#include "calcwindow/kit.h"
#include "picturewindow/picture_form.h"

class QComboBox;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QRadioButton;

namespace velunor::ui {

class PositionTable;
class WaypointTable;

// A passage: the positions in a table (name, latitude, longitude in any form the report reads),
// the surface, the waypoints' spacing, the limiting latitude, the speed and the departure in a
// zone; "Spočti" (and Enter) writes the report's lines and fills the table of waypoints and legs;
// its picture window shows the route on a Mercator and a gnomonic chart. "Otevřít GPX…" fills the
// positions from a GPX file, "Uložit GPX…" writes the route as GPX. It computes nothing itself: it
// hands the cells' texts to the report and shows the run that comes back.
//
// Object names: PositionTable, AddRowButton, InsertRowButton, DeleteRowButton, MoveUpButton,
// MoveDownButton, OpenGpxButton, SaveGpxButton, EarthGroup with Wgs84Button and SphereButton,
// SpacingBox and SpacingEdit, LimitEdit, SpeedEdit, DepartEdit, ZoneBox, ResultMemo,
// WaypointTable, CopyTableButton, ComputeButton ("Spočti") and CloseButton ("Zavři").
class TRouteForm : public CalcForm {
  Q_OBJECT

 public:
  explicit TRouteForm(QWidget* parent = nullptr);
  ~TRouteForm() override;

  // The room its controls take, where they all show; smaller, the window scrolls.
  QSize sizeHint() const override;

  // Runs the report on the cells' and options' texts. Its lines go to the result box, its
  // waypoints and legs to the table, its pictures to the picture window. When it cannot read a
  // text, its message shows, a cell it names is marked, and the lines, the table and the
  // picture stay as they were; a floating-point failure shows in the error box after the lines
  // written before it. Returns whether the report wrote its lines.
  bool compute();

  // Fills the positions from a GPX file's first route (or its waypoints). A file the report
  // cannot read changes nothing: returns why, else an empty text.
  QString openGpx(const QString& path);
  // Computes, then writes the route with its waypoints as GPX to `path`, as
  // velunor::output::WriteOutputFile writes a regular file (an old file stays whole when it
  // fails). Returns why it was not written in Czech (FileFailureText), else an empty text.
  QString saveGpx(const QString& path);

  PositionTable* positionTable() const { return positions_; }
  WaypointTable* waypointTable() const { return waypoints_; }

 private:
  void buildControls();
  void openGpxWithDialog();
  void saveGpxWithDialog();
  void showMessage(const QString& text);

  QWidget* content_ = nullptr;
  PositionTable* positions_ = nullptr;
  QRadioButton* wgs84Button_ = nullptr;
  QRadioButton* sphereButton_ = nullptr;
  QComboBox* spacingBox_ = nullptr;
  QLineEdit* spacingEdit_ = nullptr;
  QLineEdit* limitEdit_ = nullptr;
  QLineEdit* speedEdit_ = nullptr;
  QLineEdit* departEdit_ = nullptr;
  QComboBox* zoneBox_ = nullptr;
  WaypointTable* waypoints_ = nullptr;
  // The route of the last compute that wrote its lines, for its GPX.
  std::optional<std::pair<RouteInputs, RouteSolution>> lastRoute_;
};

// Creates a passage window as a new subwindow of `area` and shows it, with Lisbon and Bridgetown
// as an example. Throws std::invalid_argument for a null area.
TRouteForm* OpenRouteWindow(QMdiArea* area);

}  // namespace velunor::ui
