#pragma once

#include <QWidget>
#include <cstdint>

#include "calc/report.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velunor::ui {

class MaskEdit;
class ResultMemo;

// A calculation window: the inputs of one report (loxodrome, twilight or day of the week),
// typed as degrees, minutes and seconds or as decimal numbers, and its result lines. It is the
// content widget of an MDI subwindow and computes nothing itself: it hands its field texts to
// the report of its mode.
//
// Every control carries its name (MaskEdit1, Edit1, Label1, Memo1, BitBtn1, RadioButton1,
// GroupBox1, Panel1, PageControl1, TabSheet1, ...) as its Qt object name.
class TAstrForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TAstrForm1(QWidget* parent = nullptr);
  ~TAstrForm1() override;

  // Set once, by OpenAstrWindow.
  AstrMode Mode() const { return static_cast<AstrMode>(mode_); }

  InputKind inputKind() const;

  // Shows the input page of the current input kind, then ClearInputs. Errors inside end in the
  // warning box.
  void ShowInputPage();
  // Resets every field of both input pages and empties the result box.
  void ClearInputs();

  // Runs the report of the window's mode. Errors of the report propagate (the lines written
  // before stay); the button, Enter and OpenAstrWindow catch them.
  void Spocti1Click();
  // Closes the MDI subwindow holding the form.
  void BitBtn2Click();
  // Both radio buttons: called when one of them becomes checked.
  void RadioButton1Click();

  // The texts the reports are handed: MaskEdit1-4 (14 characters, blanks for empty positions)
  // and Edit1-4.
  QString maskedText(int field) const;  // field 1 to 4
  QString plainText(int field) const;   // field 1 to 4

 signals:
  // The window hands its field texts to its report; they stand as the report reads them.
  void aboutToCompute();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  // The button, the Enter key and the first compute of a weekday window end here: errors go to
  // the default error handler.
  void computeGuarded();
  void FormClose(QCloseEvent* event);
  // The settings of each mode, made once the inputs are reset.
  void configureLoxodrome();
  void configureTwilight();
  void configureWeekday();
  QMdiSubWindow* subWindow() const;

  std::uint8_t mode_ = 0;

  QFrame* Panel1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet3 = nullptr;
  QWidget* TabSheet4 = nullptr;
  MaskEdit* MaskEdit1 = nullptr;
  MaskEdit* MaskEdit2 = nullptr;
  MaskEdit* MaskEdit3 = nullptr;
  MaskEdit* MaskEdit4 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  ResultMemo* Memo1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

  friend TAstrForm1* OpenAstrWindow(QMdiArea* area, AstrMode mode);
};

// Creates a calculation window as a new subwindow of `area` (destroyed with it, or when it
// closes), configures it for `mode` and shows it; a weekday window opens with today's date
// computed. Errors from the configuring on end in the warning box, leaving the window as far as
// it got. Throws std::invalid_argument for a null area.
TAstrForm1* OpenAstrWindow(QMdiArea* area, AstrMode mode);

}  // namespace velunor::ui
