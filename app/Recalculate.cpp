// The result display: the window's side of the conversion. The core
// (app/conversion/) reads the input and makes the four texts; this shows
// them, sounds the beep for an unreadable input, falls back from Rounded
// to Normal, and lets a floating-point fault go to the error report.
#include "app/Unit1.h"

#include "rtl/Beep.h"

void TForm1::Recalculate() {
  TConversionInput Input;
  Input.Text = EInputLeft->Text();
  Input.MultLeft = MultLeft;
  Input.AddLeft = AddLeft;
  Input.MultRight = MultRight;
  Input.AddRight = AddRight;
  Input.MultLeftDigits = MultLeftDigits;
  Input.AddLeftDigits = AddLeftDigits;
  Input.MultRightDigits = MultRightDigits;
  Input.AddRightDigits = AddRightDigits;
  Input.Settings = Application->FormatSettings();
  Input.RoundedChosen = RadioButton5->Checked();
  const TRecalculation Outcome = RecalculateConversion(Conversion, Input);
  if (Outcome.InvalidInput) {
    MessageBeep(MB_OK);
    for (TEdit *Field : {EOutputRight, EOutputRightScient, EOutputRightRound, EOutputRightFraction})
      Field->SetText(InvalidNumberText);
    return;
  }
  if (Outcome.ResultWritten) {
    EOutputRight->SetText(Conversion.Normal);
    EOutputRightScient->SetText(Conversion.Scientific);
    EOutputRightRound->SetText(Conversion.Rounded);
  }
  if (Outcome.FractionWritten)
    EOutputRightFraction->SetText(Conversion.Fraction);
  if (Outcome.SwitchToNormal) {
    RadioButton3->SetChecked(true);
    ShowOutputFormat();
  }
  Outcome.RaiseFault();
}

void TForm1::ShowOutputFormat() {
  const struct {
    TRadioButton *Button;
    TEdit *Field;
  } Formats[] = {{RadioButton3, EOutputRight},
                 {RadioButton4, EOutputRightScient},
                 {RadioButton5, EOutputRightRound},
                 {RadioButton6, EOutputRightFraction}};
  for (const auto &Chosen : Formats) {
    if (!Chosen.Button->Checked())
      continue;
    for (const auto &Format : Formats)
      Format.Field->SetVisible(Format.Field == Chosen.Field);
  }
}

void TForm1::RadioButton3Click(TObject *) { ShowOutputFormat(); }

void TForm1::EInputLeftChange(TObject *) { Recalculate(); }
