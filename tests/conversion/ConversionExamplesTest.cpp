// The worked examples and the input examples of the conversion, each under
// "." and "," and under Czech settings, and all of it once more with the C
// library switched to a comma-decimal locale, as the window toolkit does.
#include "app/conversion/Conversion.h"

#include "rtl/Exceptions.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

namespace {

TFormatSettings Us() { return TFormatSettings{}; }

TFormatSettings Czech() {
  TFormatSettings S;
  S.DecimalSeparator = ',';
  S.ThousandSeparator = '\xA0'; // no-break space in Windows-1250
  return S;
}

// The Czech wording of a text written with "." and ",".
std::string InCzech(const std::string &Text) {
  std::string Result;
  for (char C : Text)
    Result += C == '.' ? ',' : C == ',' ? '\xA0' : C;
  return Result;
}

struct TWorkedExample {
  const char *Name;
  const char *Input;
  Extended MultLeft, AddLeft, MultRight, AddRight;
  const char *Normal, *Scientific, *Rounded, *Fraction;
  bool GivesWay;
};

const TWorkedExample WorkedExamples[] = {
    {"one", "1", 1, 0, 1, 0, "1", "1.00000000000000E+000", "1.00", "1/1.00", false},
    {"zero", "0", 1, 0, 1, 0, "0", "0.00000000000000E+000", "0.00", "0", true},
    {"1234.5", "1234.5", 1, 0, 1, 0, "1234.5", "1.23450000000000E+003", "1,234.50", "1/0.00",
     false},
    {"-2.5", "-2.5", 1, 0, 1, 0, "-2.5", "-2.50000000000000E+000", "-2.50", "1/-0.40", true},
    {"a third", "1", 1, 0, 3, 0, "0.333333333333333", "3.33333333333333E-001", "0.33",
     "1/3.00", false},
    {"0.125 halfway", "0.125", 1, 0, 1, 0, "0.125", "1.25000000000000E-001", "0.13", "1/8.00",
     false},
    {"2.675 halfway", "2.675", 1, 0, 1, 0, "2.675", "2.67500000000000E+000", "2.68", "1/0.37",
     false},
    {"0.00001", "0.00001", 1, 0, 1, 0, "1E-5", "1.00000000000000E-005", "0.00",
     "1/100,000.00", true},
    {"-0.004", "-0.004", 1, 0, 1, 0, "-0.004", "-4.00000000000000E-003", "0.00", "1/-250.00",
     true},
    {"10^15", "1e15", 1, 0, 1, 0, "1E15", "1.00000000000000E+015",
     "1,000,000,000,000,000.00", "1/0.00", false},
    {"18 digits", "123456789012345678", 1, 0, 1, 0, "1.23456789012346E17",
     "1.23456789012346E+017", "123,456,789,012,345,678.00", "1/0.00", true},
    {"1.5 x 10^20", "1.5e20", 1, 0, 1, 0, "1.5E20", "1.50000000000000E+020", "1.5E20",
     "1/0.00", false},
    {"1e-5000 reads as 0", "1e-5000", 1, 0, 1, 0, "0", "0.00000000000000E+000", "0.00", "0",
     true},
    {"subnormal result is shown as 0", "2e-4932", 1, 0, 1, 0, "0", "0.00000000000000E+000",
     "0.00", "1/5E4931", true},
    {"100 Celsius in Fahrenheit", "100", 1, 273.15L, 5.0L / 9, 459.67L * 5 / 9, "212",
     "2.12000000000000E+002", "212.00", "1/0.00", false},
    {"-40 Celsius in Fahrenheit", "-40", 1, 273.15L, 5.0L / 9, 459.67L * 5 / 9, "-40",
     "-4.00000000000000E+001", "-40.00", "1/-0.03", true},
    {"the factors in their order", "2", 3, 4, 5, 1, "1.8", "1.80000000000000E+000", "1.80",
     "1/0.56", false},
};

enum class TRead { Value, Invalid, Overflow };

struct TInputExample {
  const char *Text;
  TRead Read;
  Extended Value;
};

const TInputExample InputExamples[] = {
    {" 1,5 ", TRead::Value, 1.5L},
    {"1.5", TRead::Value, 1.5L},
    {"5.", TRead::Value, 5},
    {".5", TRead::Value, 0.5L},
    {"+.5", TRead::Value, 0.5L},
    {"1e3", TRead::Value, 1000},
    {"1E+3", TRead::Value, 1000},
    {"1000", TRead::Value, 1000},
    {"1e0003", TRead::Value, 1000},
    {".", TRead::Value, 0},
    {"e5", TRead::Value, 0},
    {"", TRead::Invalid, 0},
    {"   ", TRead::Invalid, 0},
    {"+", TRead::Invalid, 0},
    {"1,000", TRead::Value, 1},
    {"1,5,0", TRead::Invalid, 0},
    {"1.000,5", TRead::Invalid, 0},
    {"1,000,000", TRead::Invalid, 0},
    {"1 000", TRead::Invalid, 0},
    {"1e", TRead::Invalid, 0},
    {"1e+", TRead::Invalid, 0},
    {"--5", TRead::Invalid, 0},
    {"5-", TRead::Invalid, 0},
    {"0x10", TRead::Invalid, 0},
    {"1e4933", TRead::Overflow, 0},
    {"1e-5000", TRead::Value, 0},
    {"3.6451995318824746025e-4951", TRead::Value, std::numeric_limits<Extended>::denorm_min()},
};

TConversionInput Identity(const std::string &Text, const TFormatSettings &Settings) {
  TConversionInput In;
  In.Text = Text;
  In.MultLeft = 1;
  In.MultRight = 1;
  In.Settings = Settings;
  return In;
}

// A state from an earlier recalculation, to see what a step leaves alone.
TConversionState Earlier() {
  TConversionState State;
  State.ValueLeft = 7;
  State.ValueRight = 7;
  State.Normal = "n";
  State.Scientific = "s";
  State.Rounded = "r";
  State.Fraction = "f";
  return State;
}

void ExpectUntouched(const TConversionState &State) {
  EXPECT_EQ(State.ValueLeft, 7);
  EXPECT_EQ(State.ValueRight, 7);
  EXPECT_EQ(State.Normal + State.Scientific + State.Rounded + State.Fraction, "nsrf");
}

class ConversionExamples : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    if (!GetParam())
      return;
    Comma.emplace();
    if (!Comma->Active())
      GTEST_SKIP() << TestLocale::TCommaLocale::Missing;
    char Probe[16];
    std::snprintf(Probe, sizeof Probe, "%.1f", 1.5);
    ASSERT_STREQ(Probe, "1,5") << "the locale must really use a decimal comma";
  }
  void TearDown() override { Comma.reset(); }

  std::optional<TestLocale::TCommaLocale> Comma;
};

} // namespace

TEST_P(ConversionExamples, WorkedExamples) {
  for (const bool InCzechSettings : {false, true}) {
    for (const TWorkedExample &Example : WorkedExamples) {
      SCOPED_TRACE(std::string(Example.Name) + (InCzechSettings ? ", Czech" : ""));
      auto Text = [&](const char *Us) { return InCzechSettings ? InCzech(Us) : Us; };
      TConversionInput In = Identity(Example.Input, InCzechSettings ? Czech() : Us());
      In.MultLeft = Example.MultLeft;
      In.AddLeft = Example.AddLeft;
      In.MultRight = Example.MultRight;
      In.AddRight = Example.AddRight;
      In.RoundedChosen = true;
      TConversionState State;
      const TRecalculation Outcome = RecalculateConversion(State, In);
      ASSERT_FALSE(Outcome.Fault);
      EXPECT_FALSE(Outcome.InvalidInput);
      EXPECT_TRUE(Outcome.ResultWritten && Outcome.FractionWritten);
      EXPECT_EQ(State.Normal, Text(Example.Normal));
      EXPECT_EQ(State.Scientific, Text(Example.Scientific));
      EXPECT_EQ(State.Rounded, Text(Example.Rounded));
      EXPECT_EQ(State.Fraction, Text(Example.Fraction));
      EXPECT_EQ(Outcome.SwitchToNormal, Example.GivesWay);
    }
  }
}

TEST_P(ConversionExamples, CzechRoundedHasTheNoBreakSpace) {
  TConversionState State;
  RecalculateConversion(State, Identity("1234.5", Czech()));
  EXPECT_EQ(State.Normal, "1234,5");
  EXPECT_EQ(State.Rounded, "1\xA0" "234,50");
}

TEST_P(ConversionExamples, InputExamples) {
  for (const TFormatSettings &Settings : {Us(), Czech()}) {
    for (const TInputExample &Example : InputExamples) {
      SCOPED_TRACE(std::string("\"") + Example.Text + "\" under " +
                   Settings.DecimalSeparator);
      TConversionState State = Earlier();
      TConversionInput In = Identity(Example.Text, Settings);
      In.MultRight = 2;
      In.RoundedChosen = true;
      const TRecalculation Outcome = RecalculateConversion(State, In);
      switch (Example.Read) {
      case TRead::Value:
        ASSERT_FALSE(Outcome.Fault);
        EXPECT_FALSE(Outcome.InvalidInput);
        EXPECT_EQ(State.ValueLeft, Example.Value);
        EXPECT_EQ(State.ValueRight, Example.Value / 2);
        break;
      case TRead::Invalid:
        EXPECT_TRUE(Outcome.InvalidInput);
        EXPECT_FALSE(Outcome.Fault);
        EXPECT_FALSE(Outcome.ResultWritten || Outcome.FractionWritten || Outcome.SwitchToNormal);
        ExpectUntouched(State);
        break;
      case TRead::Overflow:
        EXPECT_FALSE(Outcome.InvalidInput);
        EXPECT_FALSE(Outcome.ResultWritten || Outcome.FractionWritten || Outcome.SwitchToNormal);
        EXPECT_THROW(Outcome.RaiseFault(), EOverflow);
        ExpectUntouched(State);
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CLibraryLocale, ConversionExamples, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &Info) {
                           return Info.param ? "CommaDecimal" : "C";
                         });
