#include "rtl/DecimalText.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

// The fixed-point text of a cell of Decimals decimals, Width characters
// wide; "decimals" and "wide" for the two refusals.
std::string Fixed(const std::string &Text, int Decimals, size_t Width, bool Round) {
  TDecimal D;
  if (!ParseDecimal(Text, D))
    return "no number";
  std::string Out;
  switch (FormatFixedDecimal(D, Decimals, Width, Round, Out)) {
  case fixOk: return Out;
  case fixTooManyDecimals: return "decimals";
  case fixTooWide: return "wide";
  }
  return "?";
}

TEST(DecimalText, FixedPointDigitForDigit) {
  const struct {
    std::string Text;
    int Decimals;
    size_t Width;
    bool Round;
    std::string Cell;
  } Rows[] = {
      {"0.1", 20, 30, false, "0.10000000000000000000"},
      {"9007199254740993", 0, 20, false, "9007199254740993"},
      {"12345678901234567890", 0, 20, false, "12345678901234567890"},
      {"123456789012345678901", 0, 20, false, "wide"},
      {"-12345678901234567890", 0, 20, false, "wide"}, // the sign counts
      {"1e2", 0, 5, false, "100"},
      {"1.50000", 2, 8, false, "1.50"},
      {"  +007.5", 1, 8, false, "7.5"},
      {".5", 2, 8, false, "0.50"},
      {"5.", 0, 8, false, "5"},
      {"-0", 2, 8, false, "-0.00"},
      {"0e99999999999999999999", 2, 8, false, "0.00"},
      {"0.001", 2, 8, false, "decimals"},
      {"1e-400", 2, 8, false, "decimals"},
      {"1.5", 0, 8, false, "decimals"},
      {"1e99999999999999999999", 0, 255, false, "wide"},
      // rounding, halfway away from zero, exactly in decimal
      {"0.005", 2, 8, true, "0.01"},
      {"0.00499999999999999999999", 2, 8, true, "0.00"},
      {"-0.005", 2, 8, true, "-0.01"},
      {"-0.004", 2, 8, true, "-0.00"},
      {"9.995", 2, 8, true, "10.00"},
      {"999.995", 2, 6, true, "wide"}, // 1000.00 after the carry
      {"2.5", 0, 8, true, "3"},
      {"1e-99999999999999999999", 2, 8, true, "0.00"},
      {"1234.5", 2, 6, true, "wide"},
      {"1,5", 2, 8, false, "no number"},
  };
  for (const auto &R : Rows)
    EXPECT_EQ(Fixed(R.Text, R.Decimals, R.Width, R.Round), R.Cell)
        << R.Text << " with " << R.Decimals << " decimals in " << R.Width << (R.Round ? ", rounded" : "");
}

TEST(DecimalText, CanonicalTextOfACell) {
  const struct {
    std::string Cell, Shown;
  } Rows[] = {
      {"   0.10000", "0.1"},
      {"100000.000", "100000"},
      {"0.5555555555555555555555555", "0.5555555555555555555555555"},
      {"  -0.00", "-0"},
      {"+007", "7"},
      {"-00.50", "-0.5"},
      {".5", "0.5"},
      {"5.", "5"},
      {"1.50E+040", "1.5e+40"},
      {"-25e-3", "-25e-3"},
      {"1e0", "1"},
      {"0.000e7", "0"},
      {"42\0garbage"s, "42"},
      {"1 2", ""},
      {"0x1p3", ""},
      {"inf", ""},
  };
  for (const auto &R : Rows)
    EXPECT_EQ(CanonicalDecimalText(R.Cell), R.Shown) << R.Cell;
}

TEST(DecimalText, TheDoubleRangeDecidesWhatACellHolds) {
  const struct {
    std::string Text;
    bool Fits;
  } Rows[] = {
      {"1e308", true},
      {"1.7976931348623158e308", true}, // rounds to the largest double
      {"1.797693134862315808e308", false},
      {"179.8e306", false},
      {"0.000179e312", true},
      {"-1e309", false},
      {"1e-400", true}, // reads as 0
      {"0e999999", true},
      {"12345678901234567890123456789012345678901234567890", true},
  };
  for (const auto &R : Rows) {
    TRealTextParts P;
    ASSERT_TRUE(ScanRealText(R.Text, P)) << R.Text;
    EXPECT_EQ(RealTextFitsDouble(R.Text, P), R.Fits) << R.Text;
  }
}

TEST(DecimalText, AnExtendedRealsShortestTextReadsBackAsItself) {
  for (const long double V : {0.1L, 1.0L / 3, 5.0L / 9, 1e4000L, -2.5e-4940L, 18446744073709551615.0L}) {
    const std::string Text = ShortestExtendedText(V);
    EXPECT_EQ(ReadRealTextExtended(Text), V) << Text;
  }
  EXPECT_EQ(ShortestExtendedText(0.1L), "0.1");
  EXPECT_EQ(ShortestExtendedText(1.0L / 3), "0.33333333333333333334");
}

} // namespace
