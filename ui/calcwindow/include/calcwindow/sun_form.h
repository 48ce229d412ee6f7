// TSunForm, the window of the Sun on a given day, and OpenSunWindow, which opens one.
#pragma once

#include <array>
#include <optional>

#include "calc/sun.h"
#include "calc/zone_places.h"
#include "calcwindow/astr_mode.h"  // InputKind
#include "calcwindow/kit.h"
#include "picturewindow/picture_form.h"

class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;

namespace velunor::ui {

class EditableComboBox;

// The Sun on a given day at a place: the date, the latitude and longitude (degrees, minutes and
// seconds in masked fields, or decimal degrees), the time zone by its IANA name and the altitude
// h; "Spočti" writes the report's lines into the result box. It is the content widget of an MDI
// subwindow and computes nothing itself: it hands its field texts to the report, and its picture
// window is handed the pictures of the report's last result.
//
// Object names: DateEdit, ZoneBox, LatitudePages, LongitudePages and AltitudePages, each holding
// an angle's masked field (LatitudeMaskEdit, LongitudeMaskEdit, AltitudeMaskEdit) and its
// decimal field (LatitudeEdit, LongitudeEdit, AltitudeEdit), InputKindGroup with MinSecButton
// ("min. a sec.") and DecimalButton ("desetiny"), ResultMemo, ComputeButton ("Spočti") and
// CloseButton ("Zavři"); each field's label is its buddy. Built from the calculation window kit
// (kit.h) in Qt layouts.
class TSunForm : public CalcForm {
  Q_OBJECT

 public:
  explicit TSunForm(QWidget* parent = nullptr);
  ~TSunForm() override;

  InputKind inputKind() const;

  // The room its controls take, where they all show; the window may be made smaller, and then
  // scrolls.
  QSize sizeHint() const override;

  // Runs the report on the field texts and shows its lines, message or failure in the result
  // box (ResultPanel::show) and its pictures in the picture window. Raises nothing of the
  // report's.
  void compute();

  // The result box's menu and the picture window: CalcForm's.

 private:
  void buildControls();
  // Puts the default texts into the angle fields of both kinds: h its default, the position
  // the zone's place (followZone).
  void resetAngleFields();
  // Puts the principal place of the zone in the zone box, as the tz database names it, into
  // the position fields and says so beside them; where it names none, the fields stay and
  // nothing is said.
  void followZone();
  // Shows the fields of the input kind chosen, with their default texts, and forgets the
  // result: the box is emptied and the picture says there is none.
  void showInputPage();

  QWidget* content_ = nullptr;  // everything, inside a scroll area
  QLineEdit* dateEdit_ = nullptr;
  EditableComboBox* zoneBox_ = nullptr;
  QLabel* placeNote_ = nullptr;  // where the position comes from, while it is the zone's
  // Latitude, longitude, h.
  std::array<AngleFieldStack*, 3> angles_{};
  InputKindChoice* inputKind_ = nullptr;
  // The box with the pictures of the last compute, and the picture window they go to.
  // The zones' principal places, read once; whether the user gave the position (until then it
  // follows the zone); whether the window is setting the position fields itself.
  ZonePlaces zonePlaces_ = ZonePlaces::System();
  bool positionGiven_ = false;
  bool settingPosition_ = false;

  friend TSunForm* OpenSunWindow(QMdiArea* area);
};

// Creates a window of the Sun on a given day as a new subwindow of `area` (destroyed with it, or
// when it closes) and shows it, with today's date and the system's time zone. Throws
// std::invalid_argument for a null area.
TSunForm* OpenSunWindow(QMdiArea* area);

}  // namespace velunor::ui
