#include "app/conversion/FloatText.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const TFormatSettings Us{}; // "." and ","

TFormatSettings Czech() {
  TFormatSettings S;
  S.DecimalSeparator = ',';
  S.ThousandSeparator = '\xA0'; // no-break space in Windows-1250
  return S;
}

const Extended Max = std::numeric_limits<Extended>::max();
const Extended MinNormal = std::numeric_limits<Extended>::min();
const Extended MinSubnormal = std::numeric_limits<Extended>::denorm_min();

struct TFormsCase {
  const char *Name;
  Extended Value;
  const char *Normal, *Scientific, *Rounded, *Fraction;
};

// Digit cutting, carries and the ends of the range, beyond the worked
// examples of the conversion.
const TFormsCase FormsCases[] = {
    {"2.675 halfway on the digit string", 2.675L, "2.675", "2.67500000000000E+000", "2.68",
     "1/0.37"},
    {"0.005 rounds up to a cent", 0.005L, "0.005", "5.00000000000000E-003", "0.01", "1/200.00"},
    {"0.0049 rounds to zero", 0.0049L, "0.0049", "4.90000000000000E-003", "0.00",
     "1/204.08"},
    {"0.0005 has no digit at the cut", 0.0005L, "0.0005", "5.00000000000000E-004", "0.00",
     "1/2,000.00"},
    {"-0.005 keeps its sign", -0.005L, "-0.005", "-5.00000000000000E-003", "-0.01",
     "1/-200.00"},
    {"99.995 carries into a new digit", 99.995L, "99.995", "9.99950000000000E+001", "100.00",
     "1/0.01"},
    {"15 nines carry to 1E15", 999999999999999.9L, "1E15", "1.00000000000000E+015",
     "999,999,999,999,999.90", "1/0.00"},
    {"0.0001 is fixed", 0.0001L, "0.0001", "1.00000000000000E-004", "0.00", "1/10,000.00"},
    {"just under 0.0001 carries to fixed", 0.00009999999999999999L, "0.0001",
     "1.00000000000000E-004", "0.00", "1/10,000.00"},
    {"trailing digits of the fixed part", 120.5L, "120.5", "1.20500000000000E+002", "120.50",
     "1/0.01"},
    {"integer part padded with zeros", 1.2e14L, "120000000000000", "1.20000000000000E+014",
     "120,000,000,000,000.00", "1/0.00"},
    {"Normal 1E-100", 1e-100L, "1E-100", "1.00000000000000E-100", "0.00",
     "1/1E100"},
    {"Normal with a digit after the point in E notation", -1.25e-7L, "-1.25E-7",
     "-1.25000000000000E-007", "0.00", "1/-8,000,000.00"},
    {"18 nines stay fixed", 999999999999999999.0L, "1E18", "1.00000000000000E+018",
     "999,999,999,999,999,999.00", "1/0.00"},
    {"10^18 leaves the fixed Rounded form", 1e18L, "1E18", "1.00000000000000E+018", "1E18",
     "1/0.00"},
    {"-1.5 x 10^20", -1.5e20L, "-1.5E20", "-1.50000000000000E+020", "-1.5E20", "1/0.00"},
    {"smallest normal", MinNormal, "3.36210314311209E-4932", "3.36210314311209E-4932", "0.00",
     "1/2.97432873839307941E4931"},
    {"largest", Max, "1.18973149535723E4932", "1.18973149535723E+4932",
     "1.18973149535723177E4932", "1/0.00"},
    {"-largest", -Max, "-1.18973149535723E4932", "-1.18973149535723E+4932",
     "-1.18973149535723177E4932", "1/0.00"},
    {"negative zero", -0.0L, "0", "0.00000000000000E+000", "0.00", "0"},
    {"subnormal above 2^-16384 has a reciprocal", MinNormal / 2, "0", "0.00000000000000E+000",
     "0.00", "1/5.94865747678615883E4931"},
    {"negative subnormal", -MinNormal / 2, "0", "0.00000000000000E+000", "0.00",
     "1/-5.94865747678615883E4931"},
    {"infinity", std::numeric_limits<Extended>::infinity(), "INF", "INF", "INF", "1/0.00"},
    {"NaN", std::numeric_limits<Extended>::quiet_NaN(), "NAN", "NAN", "NAN", "1/NAN"},
};

} // namespace

TEST(FloatText, FormsAtTheCutsAndTheEndsOfTheRange) {
  for (const TFormsCase &Case : FormsCases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(FormatNormal(Case.Value, Us), Case.Normal);
    EXPECT_EQ(FormatScientific(Case.Value, Us), Case.Scientific);
    EXPECT_EQ(FormatRounded(Case.Value, Us), Case.Rounded);
    EXPECT_EQ(FormatFraction(Case.Value, Us), Case.Fraction);
  }
}

TEST(FloatText, FractionOfATinySubnormalOverflows) {
  EXPECT_THROW(FormatFraction(MinSubnormal, Us), EOverflow);
  EXPECT_THROW(FormatFraction(-MinSubnormal, Us), EOverflow);
}

TEST(FloatText, CzechGroupsWithTheNoBreakSpace) {
  const TFormatSettings Cz = Czech();
  EXPECT_EQ(FormatRounded(1234567.891L, Cz), "1\xA0" "234\xA0" "567,89");
  EXPECT_EQ(FormatRounded(-1234.5L, Cz), "-1\xA0" "234,50");
  EXPECT_EQ(FormatRounded(999.999L, Cz), "1\xA0" "000,00");
  EXPECT_EQ(FormatRounded(100, Cz), "100,00");
  EXPECT_EQ(FormatNormal(1234567.891L, Cz), "1234567,891");
  EXPECT_EQ(FormatNormal(1.5e-20L, Cz), "1,5E-20");
  EXPECT_EQ(FormatScientific(-1234.5L, Cz), "-1,23450000000000E+003");
  EXPECT_EQ(FormatFraction(0.0008L, Cz), "1/1\xA0" "250,00");
}

TEST(FloatText, SeparatorsAreTheSettingsOwn) {
  TFormatSettings Odd;
  Odd.DecimalSeparator = '\'';
  Odd.ThousandSeparator = '_';
  EXPECT_EQ(FormatRounded(1234567.5L, Odd), "1_234_567'50");
  EXPECT_EQ(FormatNormal(0.5L, Odd), "0'5");
  EXPECT_EQ(FormatScientific(1, Odd), "1'00000000000000E+000");
}

TEST(FloatText, DigitsAreCutOnTheEighteenDigitString) {
  // 2.675 is stored a little below 2.675; its 18-digit string is exactly
  // 2.67500000000000000, and the cut rounds that up.
  TFloatDigits D = FloatDigits18(2.675L);
  ASSERT_EQ(std::string(D.Digits, D.Count), "2675");
  EXPECT_EQ(D.Exponent, 1);
  CutFloatDigits(D, 3);
  EXPECT_EQ(std::string(D.Digits, D.Count), "268");

  D = FloatDigits18(0.96L);
  CutFloatDigits(D, 0); // nothing kept, the 9 rounds up
  EXPECT_EQ(std::string(D.Digits, D.Count), "1");
  EXPECT_EQ(D.Exponent, 1);

  D = FloatDigits18(0.45L);
  CutFloatDigits(D, 0);
  EXPECT_TRUE(D.IsZero());

  D = FloatDigits18(12.5L);
  CutFloatDigits(D, -1);
  EXPECT_TRUE(D.IsZero());

  D = FloatDigits18(1.0L / 3);
  EXPECT_EQ(std::string(D.Digits, D.Count), "333333333333333333");
  EXPECT_EQ(D.Exponent, 0);
}

TEST(FloatText, ReadsTheRegionalNumberItWrites) {
  const TFormatSettings Cz = Czech();
  struct {
    const char *Text;
    const TFormatSettings &Settings;
    bool Valid;
    Extended Value;
  } Cases[] = {
      {"1234.50", Us, true, 1234.5L},
      {"  -1.5E20 ", Us, true, -1.5e20L},
      {"1.00000000000000E-005", Us, true, 1e-5L},
      {"1234,50", Cz, true, 1234.5L},
      {"1234.50", Cz, false, 0},
      {"1,234.50", Us, false, 0},
      {"1.2.3", Us, false, 0},
      {"", Us, false, 0},
      {"-", Us, false, 0},
      {".", Us, false, 0},
      {"1E", Us, false, 0},
      {"1E4933", Us, false, 0}, // beyond the range
      {"1E-5000", Us, true, 0},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Text);
    Extended Value = -1;
    EXPECT_EQ(ReadRegionalNumber(Case.Text, Case.Settings, Value), Case.Valid);
    if (Case.Valid) {
      EXPECT_EQ(Value, Case.Value);
    }
  }
}

TEST(FloatText, RoundedGivesWayAtTheLimits) {
  const Extended Limit = 0.05L;
  auto GivesWay = [](Extended V, const TFormatSettings &S) {
    return RoundedGivesWay(V, FormatRounded(V, S), FormatScientific(V, S), S);
  };
  for (const TFormatSettings &S : {Us, Czech()}) {
    EXPECT_TRUE(GivesWay(Limit, S));
    EXPECT_FALSE(GivesWay(std::nextafter(Limit, 1.0L), S));
    EXPECT_TRUE(GivesWay(-40, S));
    EXPECT_TRUE(GivesWay(0, S));
    EXPECT_FALSE(GivesWay(1234567.25L, S));
    EXPECT_FALSE(GivesWay(12345678901234.5L, S));     // 14 integer digits
    EXPECT_TRUE(GivesWay(1234567890123456.7L, S));    // R - S = 3.3
    EXPECT_FALSE(GivesWay(1.5e20L, S));
  }
  // The comparison is on the texts, not on the value.
  EXPECT_FALSE(RoundedGivesWay(1, "1.05", "1.00000000000000E+000", Us));
  EXPECT_TRUE(RoundedGivesWay(1, "1.06", "1.00000000000000E+000", Us));
  EXPECT_FALSE(RoundedGivesWay(1, "1\xA0" "000.00", "1.00000000000000E+003", Us));
}

TEST(FloatText, RoundedThatDoesNotReadBackGivesWay) {
  // At the top of the range the 18-digit text lies beyond it.
  EXPECT_TRUE(RoundedGivesWay(Max, FormatRounded(Max, Us), FormatScientific(Max, Us), Us));
  // A decimal separator equal to the thousands separator is removed with it.
  TFormatSettings Same;
  Same.DecimalSeparator = ',';
  Same.ThousandSeparator = ',';
  EXPECT_TRUE(RoundedGivesWay(2, FormatRounded(2, Same), FormatScientific(2, Same), Same));
  EXPECT_TRUE(RoundedGivesWay(1, "INF", "INF", Us));
}
