// The conversion of the main window: reads the typed value, converts it
// from the source unit to the target unit and makes the four result texts,
// without any window. The window's Recalculate hands over its input text,
// the four factors, the regional settings and the chosen format, then shows
// what this reports:
//
//   TRecalculation R = RecalculateConversion(Conversion, Input);
//   if (R.InvalidInput)    beep, and the placeholder into all four fields
//   if (R.ResultWritten)   Normal, Scientific, Rounded fields := the state's
//   if (R.FractionWritten) Fraction field := the state's
//   if (R.SwitchToNormal)  check Normal, ShowOutputFormat
//   R.RaiseFault();        a floating-point fault goes to the error report
#pragma once

#include "rtl/Extended.h"
#include "rtl/FormatSettings.h"

#include <exception>
#include <string>

// The values and the texts of the last recalculation.
struct TConversionState {
  Extended ValueLeft = 0;  // the typed value as last read
  Extended ValueRight = 0; // the result as last computed
  std::string Normal;
  std::string Scientific;
  std::string Rounded;
  std::string Fraction;
};

struct TConversionInput {
  std::string Text; // the input field as typed
  Extended MultLeft = 0;
  Extended AddLeft = 0;
  Extended MultRight = 0;
  Extended AddRight = 0;
  // The factors' own digits, as their cells hold them (TField::AsDecimal):
  // the result is worked out from these. A factor without digits counts
  // with its Extended value's shortest text.
  std::string MultLeftDigits;
  std::string AddLeftDigits;
  std::string MultRightDigits;
  std::string AddRightDigits;
  TFormatSettings Settings;
  bool RoundedChosen = false; // the Rounded format is the one shown
};

// What the window has to do after a recalculation.
struct TRecalculation {
  // The text is no number: beep and show the placeholder in all four
  // fields. The state is untouched.
  bool InvalidInput = false;
  // The Normal, Scientific and Rounded texts of the state are new.
  bool ResultWritten = false;
  // The Fraction text of the state is new.
  bool FractionWritten = false;
  // Rounded was chosen and would mislead: switch to Normal.
  bool SwitchToNormal = false;
  // A floating-point fault (EZeroDivide, EInvalidOp, EOverflow) that ended
  // the recalculation; what was done before it stays in the state.
  std::exception_ptr Fault;

  void RaiseFault() const;
};

// Reads Input.Text and makes ValueRight the exact value of ((MultLeft ×
// ValueLeft) + AddLeft − AddRight) ÷ MultRight for the typed digits and the
// factors' digits, rounded once to the extended real; then the four texts.
// A result whose magnitude lies below the rounding error of its terms in
// binary128 (2^-110, eight units of its roundoff, times the largest of
// |MultLeft × ValueLeft| and, unless the two offsets are equal, |AddLeft|
// and |AddRight|, over |MultRight|) is 0: what offsets that cancel leave of
// factors such as 5/9, carried to binary128's precision. Equal offsets
// cancel exactly and leave every result as it is.
// A result beyond the extended range raises EOverflow, a zero MultRight
// EZeroDivide (EInvalidOp when the numerator is 0 too).
// A fault while reading or converting changes nothing in State; a fault in
// the reciprocal leaves the values and the three other texts new and the
// Fraction text as it was.
TRecalculation RecalculateConversion(TConversionState &State, const TConversionInput &Input);
