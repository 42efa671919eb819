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

// Factors as the table's cells give them, at extended precision: degrees
// Celsius and Fahrenheit over kelvins.
constexpr Extended CelsiusAdd = 273.15L;
constexpr Extended FahrenheitMult = 0.555555555555555555555556L;
constexpr Extended FahrenheitAdd = 255.372222222222222222222L;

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
    const TConversionInput In = C.ToFahrenheit ? Input(C.Input, 1, CelsiusAdd, FahrenheitMult, FahrenheitAdd)
                                               : Input(C.Input, FahrenheitMult, FahrenheitAdd, 1, CelsiusAdd);
    const TRecalculation Outcome = RecalculateConversion(State, In);
    EXPECT_FALSE(Outcome.Fault);
    EXPECT_EQ(State.Normal, C.Normal);
  }
}

// What is left when the offsets cancel is their rounding error, and it is
// 0; a result that is small but larger than that error stays.
TEST(Conversion, AResultBelowTheRoundingErrorOfItsTermsIsZero) {
  constexpr Extended RankineMult = FahrenheitMult;
  constexpr Extended RomerMult = 1.90476190476190476190476L, RomerAdd = 258.864285714285714285714L;
  constexpr Extended DelisleMult = -0.666666666666666666666667L, DelisleAdd = 373.15L;
  const struct {
    const char *Input;
    Extended MultLeft, AddLeft, MultRight, AddRight;
  } Cancelling[] = {
      {"491.67", RankineMult, 0, 1, CelsiusAdd},        // leaves 1.9 u of 273.15 without the rule
      {"459.67", RankineMult, 0, FahrenheitMult, FahrenheitAdd},
      {"60", RomerMult, RomerAdd, DelisleMult, DelisleAdd}, // 1.4 u of 373.15 / (2/3)
      {"32", FahrenheitMult, FahrenheitAdd, 1, CelsiusAdd},
  };
  for (const auto &C : Cancelling) {
    SCOPED_TRACE(C.Input);
    TConversionState State;
    RecalculateConversion(State, Input(C.Input, C.MultLeft, C.AddLeft, C.MultRight, C.AddRight));
    EXPECT_EQ(State.ValueRight, 0);
    EXPECT_EQ(State.Normal, "0");
    EXPECT_EQ(State.Scientific, "0.00000000000000E+000");
    EXPECT_EQ(State.Fraction, "0");
  }
  const struct {
    const char *Input;
    Extended MultLeft, AddLeft, MultRight, AddRight;
    const char *Normal;
  } Kept[] = {
      {"1e-30", 1, 0, 1, 0, "1E-30"},                     // no offsets: nothing cancels
      {"1e-4000", 1, 0, 1e-10L, 0, "1E-3990"},            // a tiny target unit
      {"273.15000000000001", 1, 0, 1, CelsiusAdd, "9.99200722162641E-15"},  // kelvins just above 0 °C
      {"-1e-15", 1, CelsiusAdd, 1, CelsiusAdd, "-9.99200722162641E-16"},   // 60 times the bound
  };
  for (const auto &K : Kept) {
    SCOPED_TRACE(K.Input);
    TConversionState State;
    RecalculateConversion(State, Input(K.Input, K.MultLeft, K.AddLeft, K.MultRight, K.AddRight));
    EXPECT_EQ(State.Normal, K.Normal);
  }
}
