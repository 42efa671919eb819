// What a recalculation changes, reports and leaves alone, faults included.
#include "app/conversion/Conversion.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

TConversionInput Input(const std::string &Text, Extended MultLeft, Extended AddLeft,
                       Extended MultRight, Extended AddRight, bool RoundedChosen = false) {
  TConversionInput In;
  In.Text = Text;
  In.MultLeft = MultLeft;
  In.AddLeft = AddLeft;
  In.MultRight = MultRight;
  In.AddRight = AddRight;
  In.RoundedChosen = RoundedChosen;
  return In;
}

// The state after converting "1" between equal units.
TConversionState AfterOne() {
  TConversionState State;
  const TRecalculation Outcome = RecalculateConversion(State, Input("1", 1, 0, 1, 0));
  EXPECT_FALSE(Outcome.Fault);
  return State;
}

void ExpectStillOne(const TConversionState &State) {
  EXPECT_EQ(State.ValueLeft, 1);
  EXPECT_EQ(State.ValueRight, 1);
  EXPECT_EQ(State.Normal, "1");
  EXPECT_EQ(State.Scientific, "1.00000000000000E+000");
  EXPECT_EQ(State.Rounded, "1.00");
  EXPECT_EQ(State.Fraction, "1/1.00");
}

template <class TFault> void ExpectFault(const TRecalculation &Outcome, const char *Message) {
  ASSERT_TRUE(Outcome.Fault);
  try {
    Outcome.RaiseFault();
  } catch (const EMathError &E) {
    EXPECT_EQ(typeid(E), typeid(TFault));
    EXPECT_EQ(E.Message(), Message);
  }
}

} // namespace

TEST(Conversion, AConversionWritesEverythingAndReportsNothing) {
  TConversionState State;
  const TRecalculation Outcome = RecalculateConversion(State, Input("1", 1, 0, 1, 0, true));
  ExpectStillOne(State);
  EXPECT_TRUE(Outcome.ResultWritten);
  EXPECT_TRUE(Outcome.FractionWritten);
  EXPECT_FALSE(Outcome.InvalidInput || Outcome.SwitchToNormal || Outcome.Fault);
  EXPECT_NO_THROW(Outcome.RaiseFault());
}

TEST(Conversion, InvalidInputChangesNothingAndAsksForThePlaceholder) {
  for (const char *Text : {"", "  ", "abc", "1e"}) {
    SCOPED_TRACE(Text);
    TConversionState State = AfterOne();
    const TRecalculation Outcome = RecalculateConversion(State, Input(Text, 1, 0, 1, 0, true));
    EXPECT_TRUE(Outcome.InvalidInput);
    EXPECT_FALSE(Outcome.ResultWritten || Outcome.FractionWritten);
    EXPECT_FALSE(Outcome.SwitchToNormal); // the format choice stays
    EXPECT_FALSE(Outcome.Fault);
    ExpectStillOne(State);
  }
}

TEST(Conversion, OnlyAChosenRoundedFormatSwitchesToNormal) {
  TConversionState State;
  EXPECT_TRUE(RecalculateConversion(State, Input("-40", 1, 0, 1, 0, true)).SwitchToNormal);
  EXPECT_FALSE(RecalculateConversion(State, Input("-40", 1, 0, 1, 0, false)).SwitchToNormal);
  EXPECT_TRUE(RecalculateConversion(State, Input("0.05", 1, 0, 1, 0, true)).SwitchToNormal);
  EXPECT_FALSE(RecalculateConversion(State, Input("0.0500001", 1, 0, 1, 0, true)).SwitchToNormal);
  EXPECT_TRUE(
      RecalculateConversion(State, Input("1234567890123456", 1, 0, 1, 0, true)).SwitchToNormal);
}

TEST(Conversion, FaultsInReadingOrConvertingChangeNothing) {
  const Extended Max = std::numeric_limits<Extended>::max();
  struct {
    const char *Name;
    TConversionInput In;
    const std::type_info &Fault;
    const char *Message;
  } Cases[] = {
      {"target Mult zero", Input("1", 1, 0, 0, 0), typeid(EZeroDivide),
       "Floating point division by zero"},
      {"target Mult zero, negative numerator", Input("-3", 2, 0, 0, 0), typeid(EZeroDivide),
       "Floating point division by zero"},
      {"all factors zero, as without a table", Input("1", 0, 0, 0, 0), typeid(EInvalidOp),
       "Invalid floating point operation"},
      {"target Mult zero, offsets cancel", Input("1", 1, -2, 0, -1), typeid(EInvalidOp),
       "Invalid floating point operation"},
      {"input beyond the range", Input("1e4933", 1, 0, 1, 0), typeid(EOverflow),
       "Floating point overflow"},
      {"product beyond the range", Input("1e1000", 1e4000L, 0, 1, 0), typeid(EOverflow),
       "Floating point overflow"},
      {"sum beyond the range", Input("1", Max, Max, 1, 0), typeid(EOverflow),
       "Floating point overflow"},
      {"difference beyond the range", Input("1", Max, 0, 1, -Max), typeid(EOverflow),
       "Floating point overflow"},
      {"quotient beyond the range", Input("1e1000", 1, 0, 1e-4000L, 0), typeid(EOverflow),
       "Floating point overflow"},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TConversionState State = AfterOne();
    TConversionInput In = Case.In;
    In.RoundedChosen = true;
    const TRecalculation Outcome = RecalculateConversion(State, In);
    ASSERT_TRUE(Outcome.Fault);
    try {
      Outcome.RaiseFault();
    } catch (const EMathError &E) {
      EXPECT_EQ(typeid(E), Case.Fault);
      EXPECT_EQ(E.Message(), Case.Message);
    }
    EXPECT_FALSE(Outcome.InvalidInput || Outcome.ResultWritten || Outcome.FractionWritten ||
                 Outcome.SwitchToNormal);
    ExpectStillOne(State);
  }
}

TEST(Conversion, AFaultInTheReciprocalKeepsTheOldFraction) {
  // 10^-4940 is subnormal: it shows as zero, and 1 ÷ it is beyond the range.
  TConversionState State = AfterOne();
  const TRecalculation Outcome = RecalculateConversion(State, Input("1e-4940", 1, 0, 1, 0, true));
  ExpectFault<EOverflow>(Outcome, "Floating point overflow");
  EXPECT_EQ(State.ValueLeft, 1e-4940L);
  EXPECT_EQ(State.ValueRight, 1e-4940L);
  EXPECT_TRUE(Outcome.ResultWritten);
  EXPECT_EQ(State.Normal, "0");
  EXPECT_EQ(State.Scientific, "0.00000000000000E+000");
  EXPECT_EQ(State.Rounded, "0.00");
  EXPECT_FALSE(Outcome.FractionWritten);
  EXPECT_EQ(State.Fraction, "1/1.00");
  EXPECT_FALSE(Outcome.SwitchToNormal); // the recalculation ended before the test
}

TEST(Conversion, AZeroResultHasTheFractionZero) {
  TConversionState State = AfterOne();
  const TRecalculation Outcome = RecalculateConversion(State, Input("5", 1, -5, 1, 0));
  EXPECT_FALSE(Outcome.Fault);
  EXPECT_EQ(State.Fraction, "0");
  RecalculateConversion(State, Input("-0", 1, 0, 1, 0));
  EXPECT_EQ(State.Normal, "0");
  EXPECT_EQ(State.Fraction, "0");
}

// Factors as cells give them: degrees Celsius, Fahrenheit, Rankine, Rømer
// and Delisle over kelvins, the fractions carried to binary128's precision.
struct TUnit {
  const char *Mult, *Add;
};
constexpr TUnit Kelvin = {"1", "0"};
constexpr TUnit Celsius = {"1", "273.15"};
constexpr TUnit Fahrenheit = {"0.555555555555555555555555555555555555556",
                              "255.372222222222222222222222222222222222"};
constexpr TUnit Rankine = {Fahrenheit.Mult, "0"};
constexpr TUnit Romer = {"1.90476190476190476190476190476190476190",
                         "258.864285714285714285714285714285714286"};
constexpr TUnit Delisle = {"-0.666666666666666666666666666666666666667", "373.15"};
// Fahrenheit as the unit table holds it today, to 20 digits.
constexpr TUnit Fahrenheit20 = {"0.55555555555555555556", "255.37222222222222222"};

TConversionInput Between(const std::string &Text, const TUnit &Left, const TUnit &Right) {
  TConversionInput In;
  In.Text = Text;
  In.MultLeftDigits = Left.Mult;
  In.AddLeftDigits = Left.Add;
  In.MultRightDigits = Right.Mult;
  In.AddRightDigits = Right.Add;
  return In;
}

// A value typed on the left, converted, and the Normal text it must show.
struct TBetweenCase {
  const char *Input;
  TUnit Left, Right;
  const char *Normal;
};

TConversionState ExpectNormal(const TBetweenCase &C) {
  SCOPED_TRACE(C.Input);
  TConversionState State;
  const TRecalculation Outcome = RecalculateConversion(State, Between(C.Input, C.Left, C.Right));
  EXPECT_FALSE(Outcome.Fault);
  EXPECT_EQ(State.Normal, C.Normal);
  return State;
}

TEST(Conversion, OffsetScalesGiveTheRoundFiguresBothWays) {
  const struct {
    const char *Input;
    bool ToFahrenheit;
    const char *Normal;
  } Cases[] = {{"-40", true, "-40"},  {"0", true, "32"},     {"37", true, "98.6"}, {"100", true, "212"},
               {"-40", false, "-40"}, {"32", false, "0"},    {"98.6", false, "37"}, {"212", false, "100"},
               {"-459.67", false, "-273.15"}, {"451", false, "232.777777777778"}};
  for (const auto &C : Cases) {
    SCOPED_TRACE(std::string(C.Input) + (C.ToFahrenheit ? " °C" : " °F"));
    TConversionState State;
    const TConversionInput In = C.ToFahrenheit ? Between(C.Input, Celsius, Fahrenheit)
                                               : Between(C.Input, Fahrenheit, Celsius);
    const TRecalculation Outcome = RecalculateConversion(State, In);
    EXPECT_FALSE(Outcome.Fault);
    EXPECT_EQ(State.Normal, C.Normal);
  }
}

// The result is the exact value for the typed digits and the cells' digits:
// small values keep every digit where offsets are added and taken away.
TEST(Conversion, SmallValuesOnOffsetScalesKeepTheirDigits) {
  const TBetweenCase Cases[] = {
      {"0.01", Fahrenheit, Fahrenheit, "0.01"},
      {"0.001", Fahrenheit, Fahrenheit, "0.001"},
      {"3.805722e-11", Celsius, Celsius, "3.805722E-11"},
      {"2e-7", Celsius, {"1.25", "273.15"}, "1.6E-7"},                 // °C in °Ré
      {"273.150000000001", Kelvin, Celsius, "1E-12"},
      {"1e-30", Celsius, Celsius, "1E-30"},
      {"1.01756e-18", {"1.25", "273.15"}, Celsius, "1.27195E-18"},
      {"-1e-15", Celsius, Celsius, "-1E-15"},
      {"1e-4000", Kelvin, {"1e-10", "0"}, "1E-3990"},                  // a tiny target unit
      {"32", Fahrenheit20, Celsius, "-2.08E-18"}, // 32 × 0.5555…56 + 255.3722…22 − 273.15, exactly
  };
  for (const auto &C : Cases)
    ExpectNormal(C);
}

// What is left when the offsets cancel is the rounding of factors such as
// 5/9, and it is 0; a result that is small but larger than 2^-110 of the
// largest term stays.
TEST(Conversion, AResultBelowTheRoundingErrorOfItsTermsIsZero) {
  const TBetweenCase Cases[] = {
      {"491.67", Rankine, Celsius, "0"},
      {"459.67", Rankine, Fahrenheit, "0"},
      {"60", Romer, Delisle, "0"},
      {"32", Fahrenheit, Celsius, "0"},
      {"-459.67", Fahrenheit, Kelvin, "0"},
      // 1 − (1 − 10^-34) is below 2^-110 (7.7 × 10^-34) of the offset 1;
      // 10^-33 is above it.
      {"-0.9999999999999999999999999999999999", Kelvin, {"1", "-1"}, "0"},
      {"-0.999999999999999999999999999999999", Kelvin, {"1", "-1"}, "1E-33"},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Input);
    const TConversionState State = ExpectNormal(C);
    if (std::string(C.Normal) == "0") {
      EXPECT_EQ(State.ValueRight, 0);
      EXPECT_EQ(State.Scientific, "0.00000000000000E+000");
      EXPECT_EQ(State.Fraction, "0");
    }
  }
}

// Digits beyond the extended range are no factor of it: the huge one
// overflows as reading it would, the tiny one counts as 0.
TEST(Conversion, FactorDigitsBeyondTheExtendedRange) {
  TConversionState State = AfterOne();
  ExpectFault<EOverflow>(RecalculateConversion(State, Between("1", {"1e99999", "0"}, Kelvin)),
                         "Floating point overflow");
  ExpectStillOne(State);
  ExpectFault<EZeroDivide>(RecalculateConversion(State, Between("1", Kelvin, {"1e-99999", "0"})),
                           "Floating point division by zero");
  ExpectNormal({"1", Kelvin, {"1", "1e-99999"}, "1"});
}
