// The four result forms, built from the 18-digit decimal string.
#include "app/conversion/FloatText.h"

#include <cstdlib>

namespace {

constexpr int NormalPrecision = 15;
constexpr int ScientificPrecision = 15;
constexpr int RoundedDecimals = 2;
constexpr int ScientificExponentDigits = 3;

std::string NonFiniteText(const TFloatDigits &D) {
  if (D.Class == TFloatClass::fcNaN)
    return "NAN";
  return D.Negative ? "-INF" : "INF";
}

char DigitAt(const TFloatDigits &D, int Index) {
  return Index >= 0 && Index < D.Count ? D.Digits[Index] : '0';
}

void AppendExponent(std::string &Text, int Exponent, int MinDigits) {
  char Buffer[12];
  int Length = 0;
  for (int Magnitude = std::abs(Exponent); Magnitude > 0 || Length < MinDigits;
       Magnitude /= 10)
    Buffer[Length++] = static_cast<char>('0' + Magnitude % 10);
  while (Length > 0)
    Text += Buffer[--Length];
}

// The Normal rules with the given number of significant digits.
std::string FormatGeneral(TFloatDigits D, int Precision, const TFormatSettings &Settings) {
  if (D.Class != TFloatClass::fcFinite)
    return NonFiniteText(D);
  CutFloatDigits(D, Precision);
  if (D.IsZero())
    return "0";
  std::string Text;
  if (D.Negative)
    Text += '-';
  const int E = D.Exponent;
  if (E >= -3 && E <= Precision) {
    if (E > 0) {
      for (int I = 0; I < E; ++I)
        Text += DigitAt(D, I);
      if (D.Count > E) {
        Text += Settings.DecimalSeparator;
        Text.append(D.Digits + E, D.Count - E);
      }
    } else {
      Text += '0';
      Text += Settings.DecimalSeparator;
      Text.append(-E, '0');
      Text.append(D.Digits, D.Count);
    }
  } else {
    Text += D.Digits[0];
    if (D.Count > 1) {
      Text += Settings.DecimalSeparator;
      Text.append(D.Digits + 1, D.Count - 1);
    }
    Text += 'E';
    if (E - 1 < 0)
      Text += '-';
    AppendExponent(Text, E - 1, 1);
  }
  return Text;
}

} // namespace

std::string FormatNormal(const TFloatDigits &Digits, const TFormatSettings &Settings) {
  return FormatGeneral(Digits, NormalPrecision, Settings);
}

std::string FormatScientific(const TFloatDigits &Digits, const TFormatSettings &Settings) {
  TFloatDigits D = Digits;
  if (D.Class != TFloatClass::fcFinite)
    return NonFiniteText(D);
  CutFloatDigits(D, ScientificPrecision);
  const bool Zero = D.IsZero();
  std::string Text;
  if (D.Negative && !Zero)
    Text += '-';
  Text += DigitAt(D, 0);
  Text += Settings.DecimalSeparator;
  for (int I = 1; I < ScientificPrecision; ++I)
    Text += DigitAt(D, I);
  Text += 'E';
  const int Exponent = Zero ? 0 : D.Exponent - 1;
  Text += Exponent < 0 ? '-' : '+';
  AppendExponent(Text, Exponent, ScientificExponentDigits);
  return Text;
}

std::string FormatRounded(const TFloatDigits &Digits, const TFormatSettings &Settings) {
  TFloatDigits D = Digits;
  if (D.Class != TFloatClass::fcFinite)
    return NonFiniteText(D);
  // Cut two places after the decimal point, within the 18 digits there are.
  int Keep = D.Exponent + RoundedDecimals;
  if (Keep > FloatDigitsMax)
    Keep = FloatDigitsMax;
  CutFloatDigits(D, Keep);
  const bool Zero = D.IsZero();
  if (!Zero && D.Exponent > FloatDigitsMax)
    return FormatGeneral(D, FloatDigitsMax, Settings);

  const int E = Zero ? 0 : D.Exponent;
  std::string Text;
  if (D.Negative && !Zero)
    Text += '-';
  if (E <= 0) {
    Text += '0';
  } else {
    for (int I = 0; I < E; ++I) {
      if (I > 0 && (E - I) % 3 == 0)
        Text += Settings.ThousandSeparator;
      Text += DigitAt(D, I);
    }
  }
  Text += Settings.DecimalSeparator;
  for (int I = 0; I < RoundedDecimals; ++I)
    Text += DigitAt(D, E + I);
  return Text;
}

std::string FormatNormal(Extended Value, const TFormatSettings &Settings) {
  return FormatNormal(FloatDigits18(Value), Settings);
}

std::string FormatScientific(Extended Value, const TFormatSettings &Settings) {
  return FormatScientific(FloatDigits18(Value), Settings);
}

std::string FormatRounded(Extended Value, const TFormatSettings &Settings) {
  return FormatRounded(FloatDigits18(Value), Settings);
}

std::string FormatFraction(Extended Value, const TFormatSettings &Settings) {
  // 1 ÷ 0 is the one division fault that has a text of its own.
  if (Value == 0)
    return "0";
  return "1/" + FormatRounded(ExtendedDiv(1, Value), Settings);
}
