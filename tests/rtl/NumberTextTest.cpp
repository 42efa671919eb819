#include "rtl/NumberText.h"

#include "rtl/Exceptions.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

using namespace std::string_literals;

namespace {

struct TIntegerRow {
  const char *Name;
  std::string Text;
  bool Ok;
  int32_t Value;
};

const TIntegerRow IntegerRows[] = {
    {"digits", "42", true, 42},
    {"leading blanks", "        42", true, 42},
    {"trailing blank", "42        ", false, 0},
    {"negative", "        -7", true, -7},
    {"plus sign", "+5", true, 5},
    {"leading zeros", "0000000042", true, 42},
    {"zero", "0", true, 0},
    {"dollar hex", "       $1F", true, 31},
    {"x hex", "x1f", true, 31},
    {"X hex", "X1F", true, 31},
    {"0x hex", "0x1F", true, 31},
    {"0X hex", "0X1f", true, 31},
    {"hex all ones is -1", "$FFFFFFFF", true, -1},
    {"hex top bit", "0x80000000", true, std::numeric_limits<int32_t>::min()},
    {"hex leading zeros fit", "0x000000001", true, 1},
    {"hex beyond 32 bits", "$100000000", false, 0},
    {"signed hex", "-0x1F", false, 0},
    {"dollar alone", "$", false, 0},
    {"0x alone", "0x", false, 0},
    {"bad hex digit", "$1G", false, 0},
    {"largest", "2147483647", true, 2147483647},
    {"one beyond largest", "2147483648", false, 0},
    {"smallest", "-2147483648", true, std::numeric_limits<int32_t>::min()},
    {"one below smallest", "-2147483649", false, 0},
    {"far too long", "99999999999999999999", false, 0},
    {"empty", "", false, 0},
    {"blanks only", "     ", false, 0},
    {"sign alone", "-", false, 0},
    {"plus alone", "  +", false, 0},
    {"double sign", "--1", false, 0},
    {"inner blank", "4 2", false, 0},
    {"tab is no blank", "\t42", false, 0},
    {"decimal point", "1.0", false, 0},
    {"exponent", "1e3", false, 0},
    {"letter after digits", "12a", false, 0},
    {"zero byte ends the text", "42\0xyz"s, true, 42},
    {"zero byte first", "\0 42"s, false, 0},
    {"blanks then zero byte", "  \0 42"s, false, 0},
};

TEST(IntegerText, ParsesByTheCellRules) {
  for (const TIntegerRow &Row : IntegerRows) {
    int32_t Value = 12345;
    EXPECT_EQ(TryParseIntegerText(Row.Text, Value), Row.Ok) << Row.Name;
    if (Row.Ok) {
      EXPECT_EQ(Value, Row.Value) << Row.Name;
      EXPECT_EQ(StrToInt(Row.Text), Row.Value) << Row.Name;
    } else {
      EXPECT_THROW(StrToInt(Row.Text), EConvertError) << Row.Name;
    }
  }
}

TEST(IntegerText, StrToIntNamesTheTextInItsError) {
  const auto MessageOf = [](std::string_view Text) {
    try {
      StrToInt(Text);
    } catch (const EConvertError &E) {
      return E.Message();
    }
    return std::string("no error");
  };
  EXPECT_EQ(MessageOf("ab"), "'ab' is not a valid integer value");
  EXPECT_EQ(MessageOf(""), "'' is not a valid integer value");
  EXPECT_EQ(MessageOf(" 4x\0zz"s), "' 4x' is not a valid integer value");
}

struct TRealRow {
  const char *Name;
  std::string Text;
  bool Ok;
  double Value;
};

const TRealRow RealRows[] = {
    {"cell with leading blanks", "        0.0254000000", true, 0.0254},
    {"integer", "42", true, 42},
    {"negative", "-7", true, -7},
    {"plus sign", "+1.5", true, 1.5},
    {"exponent", "1e3", true, 1000},
    {"capital exponent with sign", "1E-3", true, 0.001},
    {"exponent with plus", "1.5e+2", true, 150},
    {"no digit before the point", "  .5", true, 0.5},
    {"no digit after the point", "5.", true, 5},
    {"point alone", ".", false, 0},
    {"sign and point", "-.", false, 0},
    {"sign alone", "-", false, 0},
    {"plus alone", "+", false, 0},
    {"empty", "", false, 0},
    {"blanks only", "    ", false, 0},
    {"decimal comma", "        0,0254000000", false, 0},
    {"trailing blank", "1.5 ", false, 0},
    {"exponent without digits", "1e", false, 0},
    {"exponent sign without digits", "1e+", false, 0},
    {"exponent alone", "e5", false, 0},
    {"two points", "1.2.3", false, 0},
    {"blank after sign", "- 1", false, 0},
    {"infinity word", "inf", false, 0},
    {"nan word", "nan", false, 0},
    {"hex float", "0x1p3", false, 0},
    {"thousands separator", "1,000", false, 0},
    {"beyond the double range", "1e999", false, 0},
    {"beyond the double range, negative", "-1e999", false, 0},
    {"400 digits", std::string(400, '9'), false, 0},
    {"below the double range is zero", "1e-999", true, 0},
    {"smallest subnormal", "4.9406564584124654e-324", true, std::numeric_limits<double>::denorm_min()},
    {"zero byte ends the text", "1.5\0junk"s, true, 1.5},
};

TEST(RealText, ParsesByTheCellRules) {
  for (const TRealRow &Row : RealRows) {
    double Value = 12345;
    EXPECT_EQ(TryParseRealText(Row.Text, Value), Row.Ok) << Row.Name;
    if (Row.Ok) {
      EXPECT_EQ(Value, Row.Value) << Row.Name;
    }
  }
}

TEST(RealText, IsCorrectlyRounded) {
  double Value = 0;
  // Halfway between 2^53 and 2^53 + 2: ties to even.
  ASSERT_TRUE(TryParseRealText("9007199254740993", Value));
  EXPECT_EQ(Value, 9007199254740992.0);
  // Just above that halfway point, told only by the 40th digit.
  ASSERT_TRUE(TryParseRealText("9007199254740993.000000000000000000001", Value));
  EXPECT_EQ(Value, 9007199254740994.0);
  ASSERT_TRUE(TryParseRealText("-0", Value));
  EXPECT_TRUE(std::signbit(Value));
}

struct TFixedRow {
  double Value;
  int Decimals;
  const char *Text;
};

const TFixedRow FixedRows[] = {
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {3.5, 0, "4"},
    {0.5, 0, "1"},
    {0.49999999999999994, 0, "0"},
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    {-0.001, 2, "-0.00"},   // rounds to zero, keeps its sign
    {0.001, 2, "0.00"},
    {0.0, 2, "0.00"},
    {-0.0, 2, "-0.00"},     // what "-0.00" reads as, written back the same
    {0.0, 0, "0"},
    {0.0254, 10, "0.0254000000"},
    {1.005, 2, "1.00"},     // 1.00499999999999989...
    {1011.505, 2, "1011.51"}, // 1011.50499999999999545... but 1011.50500000000000 in 18 digits
    {2.675, 2, "2.67"},
    {99.95, 1, "100.0"},    // 99.9500000000000028: carry through the point
    {9.96, 1, "10.0"},
    {999.9996, 3, "1000.000"},
    {-999.9996, 3, "-1000.000"},
    {123456.78, 2, "123456.78"},
    {1e-300, 2, "0.00"},
    {0.05, 1, "0.1"},
    {0.04, 0, "0"},
    {1.5, 20, "1.50000000000000000000"},
    {123456789012345678.0, 0, "123456789012345680"}, // 18 significant digits, then zeros
    {9.999999999999999e35, 0, "999999999999999895000000000000000000"},
    {1e36, 2, "1.00000000000000004E+36"},
    {-1.5e300, 0, "-1.50000000000000008E+300"},
    {std::numeric_limits<double>::max(), 2, "1.79769313486231571E+308"},
    {std::numeric_limits<double>::quiet_NaN(), 2, "NAN"},
    {std::numeric_limits<double>::infinity(), 2, "INF"},
    {-std::numeric_limits<double>::infinity(), 2, "-INF"},
};

TEST(FixedCellText, RoundsHalfwayAwayFromZeroOnEighteenDigits) {
  for (const TFixedRow &Row : FixedRows)
    EXPECT_EQ(FormatFixedCell(Row.Value, Row.Decimals), Row.Text) << Row.Value << " with " << Row.Decimals;
}

TEST(FixedCellText, ReadsBackWithinHalfAUnitOfTheLastPlace) {
  std::mt19937_64 Random(20240301);
  std::uniform_real_distribution<double> Mantissa(-10, 10);
  std::uniform_int_distribution<int> Power(-8, 40);
  std::uniform_int_distribution<int> Places(0, 12);
  for (int K = 0; K < 20000; ++K) {
    const double Value = Mantissa(Random) * std::pow(10.0, Power(Random));
    const int Decimals = Places(Random);
    const std::string Text = FormatFixedCell(Value, Decimals);
    double Back = 0;
    ASSERT_TRUE(TryParseRealText(Text, Back)) << Text;
    if (std::fabs(Value) >= 1e36) {
      EXPECT_EQ(Back, Value) << Text; // 18 digits give every double back
    } else {
      const double Unit = std::pow(10.0, -Decimals);
      EXPECT_LE(std::fabs(Back - Value), 0.5 * Unit + std::fabs(Value) * 1e-15) << Value << " -> " << Text;
      EXPECT_EQ(Text.find('E'), std::string::npos) << Text;
      const size_t Point = Text.find('.');
      if (Decimals == 0) {
        EXPECT_EQ(Point, std::string::npos) << Text;
      } else {
        EXPECT_EQ(Text.size() - Point - 1, static_cast<size_t>(Decimals)) << Text;
      }
    }
  }
}

TEST(IntegerText, IntToStrCoversTheWholeRange) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(NumberTextLocale, CellTextIgnoresAProcessLocaleWithADecimalComma) {
  TestLocale::TCommaLocale Comma;
  if (!Comma.Active())
    GTEST_SKIP() << TestLocale::TCommaLocale::Missing;
  char Probe[16];
  std::snprintf(Probe, sizeof Probe, "%.1f", 1.5);
  ASSERT_STREQ(Probe, "1,5"); // the process locale really is in force

  double Value = 0;
  EXPECT_TRUE(TryParseRealText("        0.0254000000", Value));
  EXPECT_EQ(Value, 0.0254);
  EXPECT_TRUE(TryParseRealText("-1.5e-3", Value));
  EXPECT_EQ(Value, -0.0015);
  EXPECT_FALSE(TryParseRealText("0,0254", Value));
  EXPECT_EQ(FormatFixedCell(-1234.5678, 2), "-1234.57");
  EXPECT_EQ(FormatFixedCell(1011.505, 2), "1011.51");
  EXPECT_EQ(FormatFixedCell(1e36, 2), "1.00000000000000004E+36");
}

} // namespace

// Runs of blanks and digits are looked at eight bytes at a time: a byte
// that is no digit is found at every place of such a run, the bytes next
// to the digits in the code chart ('/', ':', '?') and look-alikes with
// other high nibbles included, and runs of every length read as strtod
// reads them.
TEST(NumberText, RealTextFindsEveryStrayByteInLongRuns) {
  for (size_t Length = 1; Length <= 24; ++Length) {
    for (const std::string Lead : {"", "      ", "         "}) {
      std::string Digits;
      for (size_t K = 0; K < Length; ++K)
        Digits += static_cast<char>('1' + K % 9);
      const std::string Text = Lead + Digits + "." + Digits;
      double Value = 0;
      ASSERT_TRUE(TryParseRealText(Text, Value)) << Text;
      EXPECT_EQ(Value, std::strtod(Text.c_str(), nullptr)) << Text;
      int32_t Integer = 0;
      if (Length <= 9) {
        EXPECT_TRUE(TryParseIntegerText(Lead + Digits, Integer)) << Text;
        EXPECT_EQ(Integer, std::atoi(Digits.c_str()));
      }
      for (size_t At = 0; At < Digits.size(); ++At)
        for (const char Stray : {'/', ':', '?', '\xB5', 'u', ' ', 'e'}) {
          std::string Bad = Digits;
          Bad[At] = Stray;
          // Leading blanks are skipped, "5e5" is a real text; a stray "e" at
          // the very end is none.
          if ((Stray == ' ' && At == 0) || (Stray == 'e' && At + 1 < Bad.size()))
            continue;
          EXPECT_FALSE(TryParseRealText(Lead + Bad, Value)) << "'" << Lead + Bad << "'";
          EXPECT_FALSE(TryParseRealText(Lead + Digits + "." + Bad, Value)) << "'" << Lead + Digits + "." + Bad << "'";
        }
    }
  }
}
