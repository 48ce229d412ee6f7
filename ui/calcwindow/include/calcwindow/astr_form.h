// TAstrForm1, the calculation window, and OpenAstrWindow, which opens one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/report_run.h"  // AngleNotation
#include "calcwindow/astr_mode.h"
#include "calcwindow/kit.h"
#include "platform/accessible_names.h"

class QFrame;
class QMdiArea;
class QTabWidget;

namespace velunor::ui {

// The controls of a TAstrForm1 that its fixed places and its modes' steps refer to, each under
// its object name (first letter small); labels 1-5 and 15-16 are on the decimal page, 7-9 and
// 11-14 on the masked one.
struct AstrControls {
  QWidget* label1 = nullptr;
  QWidget* label2 = nullptr;
  QWidget* label3 = nullptr;
  QWidget* label4 = nullptr;
  QWidget* label5 = nullptr;
  QWidget* label6 = nullptr;
  QWidget* label7 = nullptr;
  QWidget* label8 = nullptr;
  QWidget* label9 = nullptr;
  QWidget* label11 = nullptr;
  QWidget* label12 = nullptr;
  QWidget* label13 = nullptr;
  QWidget* label14 = nullptr;
  QWidget* label15 = nullptr;
  QWidget* label16 = nullptr;
  QWidget* maskEdit1 = nullptr;
  QWidget* maskEdit2 = nullptr;
  QWidget* maskEdit3 = nullptr;
  QWidget* maskEdit4 = nullptr;
  QWidget* edit1 = nullptr;
  QWidget* edit2 = nullptr;
  QWidget* edit3 = nullptr;
  QWidget* edit4 = nullptr;
  QWidget* panel1 = nullptr;
  QWidget* groupBox1 = nullptr;
  QWidget* radioButton1 = nullptr;
  QWidget* radioButton2 = nullptr;
  QWidget* memo1 = nullptr;
  QWidget* bitBtn1 = nullptr;
  QWidget* bitBtn2 = nullptr;
};

// A calculation window: the inputs of one report (loxodrome, twilight or day of the week),
// typed as degrees, minutes and seconds or as decimal numbers, and its result lines. It is the
// content widget of an MDI subwindow and computes nothing itself: it hands its field texts to
// the report of its mode.
//
// Every control carries its name as its Qt object name: Panel1 holding PageControl1 with the
// pages TabSheet1 (masked: MaskEdit1-4, Label7-9, Label11-14) to TabSheet4 (TabSheet3 is the
// decimal page: Edit1-4, Label1-5, Label15-16), GroupBox1 with RadioButton1 ("min. a sec.")
// and RadioButton2 ("desetiny"), Label6, Memo1, BitBtn1 ("Spočti") and BitBtn2 ("Zavři").
// They stand at fixed places in a box that scrolls where the window is smaller than they need
// (ScrollBox). Each field is its label's buddy and is named after it for assistive technology;
// the names follow the labels that the mode changes. Built from the calculation window kit
// (kit.h): the input kind, four angle field pairs, the result panel, the buttons.
class TAstrForm1 : public CalcForm {
  Q_OBJECT

 public:
  explicit TAstrForm1(QWidget* parent = nullptr);
  ~TAstrForm1() override;

  // Set once, by OpenAstrWindow.
  AstrMode Mode() const { return static_cast<AstrMode>(mode_); }

  InputKind inputKind() const;
  // The notation of the angles the window hands its report.
  AngleNotation angleNotation() const;

  // The texts of the fields as the reports are handed them: MaskEdit1-4 (14 characters,
  // blanks for empty positions) or Edit1-4.
  std::array<std::string, 4> maskedTexts() const;
  std::array<std::string, 4> plainTexts() const;

  // The room its controls take, where they all show; the window may be made smaller, and then
  // shows part of them, with scroll bars.
  QSize sizeHint() const override;

  // Shows the input page of the current input kind, then ClearInputs. Errors inside end in the
  // warning box.
  void ShowInputPage();
  // Resets every field of both input pages and empties the result box; then inputsCleared.
  void ClearInputs();

  // Runs the report of the window's mode and shows its run (ResultPanel::show): its lines, its
  // message, or its failure in the default error box after the lines written before it. Raises
  // nothing of the report's.
  void Spocti1Click();
  // Closes the window.
  void BitBtn2Click();
  // Both radio buttons: called when one of them becomes checked.
  void RadioButton1Click();

 signals:
  // The fields and the result box were reset: there is no result any more.
  void inputsCleared();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildInputPages();
  void buildControls();
  void FormClose(QCloseEvent* event);
  // The steps of the window's mode, made once the inputs are reset (OpenAstrWindow).
  void configureForMode();
  // A weekday window's last steps: today's date into its fields, computed.
  void computeToday();
  // Names the fields and the result box for assistive technology after their labels as they
  // read now (see NameFieldsAfterLabels).
  void nameFields();

  // The texts of the fields of the window's input kind.
  std::array<std::string, 4> angleTexts() const;

  std::uint8_t mode_ = 0;

  QFrame* panel_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* maskedPage_ = nullptr;
  QWidget* decimalPage_ = nullptr;
  // Fields 1 to 4: MaskEdit1-4 with Edit1-4.
  std::array<AngleFieldPair, 4> angles_{};
  InputKindChoice* inputKind_ = nullptr;
  AstrControls controls_;
  // Each field with its label and column, on either input page; the result box with its label.
  std::array<LabelledField, 4> maskedNaming_{};
  std::array<LabelledField, 4> plainNaming_{};
  LabelledField resultNaming_;

  friend TAstrForm1* OpenAstrWindow(QMdiArea* area, AstrMode mode);
};

// Creates a calculation window as a new subwindow of `area` (destroyed with it, or when it
// closes), configures it for `mode` and shows it; a weekday window opens with today's date
// computed. Errors from the configuring on end in the warning box, leaving the window as far as
// it got. Throws std::invalid_argument for a null area.
TAstrForm1* OpenAstrWindow(QMdiArea* area, AstrMode mode);

}  // namespace velunor::ui
