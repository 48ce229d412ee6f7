// The kit every calculation window is built from: the choice of input kind, an angle's pair of
// fields, the result box with its picture, the buttons "Spočti" and "Zavři", and the opening as
// an MDI child. A window adds its own fields and its own placing of the parts (fixed pixels or
// Qt layouts) and hands its texts to its report; the parts keep every behaviour the windows
// share. TSunForm is a window built from it in layouts, TAstrForm1 one in fixed pixels.
#pragma once

#include <QGroupBox>
#include <QSize>
#include <QStackedWidget>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "calc/report_run.h"
#include "calcwindow/astr_mode.h"  // InputKind
#include "calcwindow/result_picture.h"
#include "charts/picture.h"
#include "platform/mdi_child_form.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;

namespace velunor::ui {

class MaskEdit;
class ResultMemo;

// ---- Input kind ---------------------------------------------------------------------------

// The notation a report is handed for angles typed in fields of `kind`.
AngleNotation NotationOf(InputKind kind);

// The group "Zadávat" with its radio buttons "min. a sec." and "desetiny" (checked at first).
// It places nothing: the window gives the buttons fixed places, or arrangeInRow() lays them
// side by side.
class InputKindChoice : public QGroupBox {
  Q_OBJECT

 public:
  // The object names of the group and of its two buttons.
  struct Names {
    const char* group;
    const char* minSec;
    const char* decimal;
  };
  InputKindChoice(QWidget* parent, const Names& names);

  InputKind kind() const;
  AngleNotation notation() const { return NotationOf(kind()); }
  QRadioButton* minSecButton() const { return minSec_; }
  QRadioButton* decimalButton() const { return decimal_; }

  // Lays the buttons in a row inside the group, for a window built with layouts.
  void arrangeInRow();

 signals:
  // A button became checked (by the user or setChecked); clicking the checked one again is no
  // change.
  void kindChosen(InputKind kind);

 private:
  QRadioButton* minSec_;
  QRadioButton* decimal_;
};

// ---- Fields -------------------------------------------------------------------------------

// A label for `field` on `parent` (its buddy: its mnemonic focuses the field), and the field
// named `accessibleName` for a screen reader.
QLabel* LabelFor(QWidget* parent, const QString& text, QWidget& field,
                 const QString& accessibleName);

// A label and its field side by side (the label the field's buddy), as one cell of a window
// built with layouts; both are moved into the cell.
QWidget* LabelledCell(QWidget* parent, QLabel* label, QWidget& field);

// The content widget of a window built with layouts, filling `form` inside a ScrollBox, so
// that its controls scroll where the window is smaller than they need. The box and the content
// carry the object names given.
QWidget* ScrollingContent(QWidget& form, const char* scrollName, const char* contentName);

// ---- Angle fields -------------------------------------------------------------------------

// An angle's texts in both fields: the masked text (14 characters, see kMaskedZeroAngle) and the
// decimal one.
struct AngleTexts {
  QString masked;
  QString plain;
};

// Zero in both fields: what an angle's fields hold before anything is typed.
AngleTexts ZeroAngleTexts();

// One angle typed either way: a masked field of degrees, minutes and seconds and a decimal
// field, each on the page of its input kind (two pages of the window, or the two cells of an
// AngleFieldStack). The masked field has the degrees mask and says it to a screen reader; the
// decimal one says when a paste was cut. The fields belong to their pages.
class AngleFieldPair {
 public:
  AngleFieldPair() = default;
  AngleFieldPair(QWidget* maskedPage, QWidget* plainPage, const QString& maskedName,
                 const QString& plainName);

  MaskEdit* masked() const { return masked_; }
  QLineEdit* plain() const { return plain_; }
  QLineEdit* field(InputKind kind) const;

  // The text a report takes from the field of `kind`: the masked field's 14 characters with a
  // blank for each empty position, or the decimal field's text.
  std::string text(InputKind kind) const;
  void setTexts(const AngleTexts& texts) const;

 private:
  MaskEdit* masked_ = nullptr;
  QLineEdit* plain_ = nullptr;
};

// An angle's pair with its labels, for a window built with layouts: two cells (the masked
// field and the decimal one, each beside its own label, the label its buddy), of which the
// stack shows the one of the input kind. Each field is named for a screen reader after the
// angle, with the kind: "Zeměpisná šířka (stupně, minuty, vteřiny)", "... (stupně)".
class AngleFieldStack : public QStackedWidget {
  Q_OBJECT

 public:
  struct Names {
    const char* stack;
    const char* masked;
    const char* plain;
  };
  // `label` may carry a mnemonic ("Zem. &šířka:"); `hint` is both fields' tool tip.
  AngleFieldStack(QWidget* parent, const Names& names, const QString& label,
                  const QString& accessibleName, const QString& hint, int fieldWidth);

  const AngleFieldPair& fields() const { return fields_; }
  QLabel* label(InputKind kind) const;
  void showKind(InputKind kind);

 private:
  AngleFieldPair fields_;
  QWidget* maskedCell_ = nullptr;
  QWidget* plainCell_ = nullptr;
  QLabel* maskedLabel_ = nullptr;
  QLabel* plainLabel_ = nullptr;
};

// ---- Result box ---------------------------------------------------------------------------

// Shows a report's run the way the report's own steps would have: kLines and kFailure replace
// the box's lines (kFailure by those written before the failure), then a failure shows the
// default error box with its message, as the default error handler shows an error; kMessage
// shows the plain message box and keeps the box; kStopped keeps the box. Raises nothing.
void ShowRunInBox(const RunEnd& run, ResultMemo& box);

// The result box with its label ("Výsledky:", bold) and its picture link: the context menu's
// "Zobrazit obrázek" and the picture window that follows every compute.
class ResultPanel {
 public:
  struct Names {
    const char* memo;
    const char* label;  // null: the label has no object name
  };
  // The box and its label stand on `parent`; the link lives as long as `form`.
  ResultPanel(MdiChildForm& form, QWidget* parent, const Names& names, const QString& labelText);

  ResultMemo* memo() const { return memo_; }
  QLabel* label() const { return label_; }
  ResultPictureLink* pictureLink() const { return link_; }

  // The picture follows the run first; then the box shows it (ShowRunInBox).
  template <typename Run>
  void show(const Run& run) const {
    link_->followRun(charts::PictureOf(run));
    ShowRunInBox(run, *memo_);
  }
  // The fields were reset: the box is emptied and the picture says there is no result.
  void forget() const;

 private:
  QLabel* label_;
  ResultMemo* memo_;
  ResultPictureLink* link_;
};

// ---- The window ---------------------------------------------------------------------------

// A calculation window: an MDI child form with the buttons "Spočti" (the default button: Enter
// in a field computes) and "Zavři" (the cancel button), that goes for good once closed.
class CalcForm : public MdiChildForm {
  Q_OBJECT

 public:
  using MdiChildForm::MdiChildForm;

  QPushButton* computeButton() const { return computeButton_; }
  QPushButton* closeButton() const { return closeButton_; }

  // The result box's context menu: the box's own entries, then "Zobrazit obrázek", enabled once
  // a compute has written its lines. The picture window of this window, opened in its MDI area
  // when there is none (as a window of its own without an area); null before the first result.
  // Only for a window that made its result panel.
  QMenu* createResultMenu(QWidget* parent);
  TPictureForm* showPicture();
  TPictureForm* pictureWindow() const;
  bool hasResult() const;

 protected:
  struct ButtonNames {
    const char* compute;
    const char* close;
    bool accessibleNames;  // name them for a screen reader by their texts as well
  };
  // Makes both buttons on `parent` with their glyphs; "Spočti" runs `compute` (an exception it
  // throws ends in the default error handler), "Zavři" closes the window. The window places
  // them (fixed places, or ButtonRow).
  void makeButtons(QWidget* parent, const ButtonNames& names, std::function<void()> compute);

  // Makes the window's result panel on `parent`, once.
  ResultPanel& makeResultPanel(QWidget* parent, const ResultPanel::Names& names,
                               const QString& labelText);
  const ResultPanel& resultPanel() const { return *result_; }

  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* computeButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  std::optional<ResultPanel> result_;
};

// "Spočti" at the left, "Zavři" at the right, `middle` (may be null) between them, for a window
// built with layouts.
QHBoxLayout* ButtonRow(const CalcForm& form, QWidget* middle);

// Opens `form` as a new subwindow of `area` (destroyed with it, or when it closes): of
// `outerSize`, or of the subwindow's size hint when that is empty; placed as new windows are,
// active, with the focus on "Spočti".
QMdiSubWindow* OpenCalcWindow(QMdiArea& area, CalcForm* form, QSize outerSize = QSize());

}  // namespace velunor::ui
