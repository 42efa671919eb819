// Properties of the result texts over many random extended reals (fixed
// seed), checked against the C library's own correctly rounded conversions.
#include "app/conversion/FloatText.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

TFormatSettings Czech() {
  TFormatSettings S;
  S.DecimalSeparator = ',';
  S.ThousandSeparator = '\xA0';
  return S;
}

const TFormatSettings SettingsSets[] = {TFormatSettings{}, Czech()};

std::string WithoutGrouping(std::string Text, char ThousandSeparator) {
  std::string Result;
  for (char C : Text)
    if (C != ThousandSeparator && C != '\xA0')
      Result += C;
  return Result;
}

Extended ReadBack(const std::string &Text, const TFormatSettings &S) {
  Extended Value = 0;
  EXPECT_TRUE(ReadRegionalNumber(WithoutGrouping(Text, S.ThousandSeparator), S, Value))
      << Text;
  return Value;
}

// A normal extended real: random sign, random 64-bit significand, binary
// exponent in [Low, High].
Extended RandomExtended(std::mt19937_64 &Random, int Low, int High) {
  const std::uint64_t Significand = Random() | (std::uint64_t{1} << 63);
  const int Exponent = std::uniform_int_distribution<int>(Low, High)(Random);
  const Extended Magnitude = std::ldexp(static_cast<Extended>(Significand), Exponent - 63);
  return (Random() & 1) ? -Magnitude : Magnitude;
}

} // namespace

TEST(FloatTextProperty, NormalAndScientificReadBackToFifteenDigits) {
  std::mt19937_64 Random(20240611);
  for (int I = 0; I < 20000; ++I) {
    const Extended Value = RandomExtended(Random, -16382, 16383);
    const TFormatSettings &S = SettingsSets[I % 2];
    // Half a unit of the 15th digit, plus the 18-digit step before the cut.
    char Mantissa[64];
    std::snprintf(Mantissa, sizeof Mantissa, "%.14Le", std::fabs(Value));
    *std::strchr(Mantissa, 'e') = '\0'; // m of |Value| = m × 10^x, 1 <= m < 10
    const Extended Unit = 1e-14L / std::strtold(Mantissa, nullptr);
    const Extended Bound = (0.5L + 0.5e-3L) * Unit * 1.000001L;
    for (const std::string &Text : {FormatScientific(Value, S), FormatNormal(Value, S)}) {
      const Extended Back = ReadBack(Text, S);
      const Extended Relative = std::fabs((Back - Value) / Value);
      ASSERT_LE(Relative, Bound) << Text << " for " << static_cast<double>(Value);
    }
  }
}

TEST(FloatTextProperty, RoundedIsTheValueToTheCentButNearHalfACent) {
  std::mt19937_64 Random(77);
  const int Samples = 20000;
  int AwayFromTheLibrary = 0;
  for (int I = 0; I < Samples; ++I) {
    // Below 2^53 the 18 digits always reach the cents.
    const Extended Value = RandomExtended(Random, -20, 52);
    const TFormatSettings &S = SettingsSets[I % 2];
    const Extended Back = ReadBack(FormatRounded(Value, S), S);

    char Cents[80], Exact[120];
    std::snprintf(Cents, sizeof Cents, "%.2Lf", Value);
    std::snprintf(Exact, sizeof Exact, "%.60Lf", Value);
    const Extended Library = std::strtold(Cents, nullptr);
    if (Back == Library)
      continue;
    // Only where the exact value lies within the 18-digit step of half a
    // cent may the text be the other neighbour, one cent away from zero.
    const std::string Tail = std::strchr(Exact, '.') + 3;
    const Extended FromHalf = std::fabs(std::strtold(("0." + Tail).c_str(), nullptr) - 0.5L);
    EXPECT_LE(FromHalf * 0.01L, std::fabs(Value) * 1e-17L) << Exact;
    const Extended Ulp = std::ldexp(std::fabs(Value), -62); // cents are not exact up here
    EXPECT_LE(std::fabs(std::fabs(Back) - std::fabs(Library) - 0.01L), Ulp) << Exact;
    ++AwayFromTheLibrary;
  }
  // Near 10^15 the 18 digits reach only a little past the cents, so a few
  // values are that close; far fewer than one in a hundred.
  EXPECT_GT(AwayFromTheLibrary, 0);
  EXPECT_LT(AwayFromTheLibrary, Samples / 100);
}

TEST(FloatTextProperty, DecimalHalfCentsRoundUpFromTheirText) {
  std::mt19937_64 Random(5);
  for (int I = 0; I < 5000; ++I) {
    // A decimal text with three decimals, the last one 5; its nearest
    // extended lies a hair above or below the half cent.
    const std::int64_t Units = std::uniform_int_distribution<std::int64_t>(
                                   0, 99999999999999LL)(Random) * 10 + 5;
    char Text[40], Up[40];
    std::snprintf(Text, sizeof Text, "%" PRId64 ".%03" PRId64, Units / 1000, Units % 1000);
    const std::int64_t Cents = (Units + 5) / 10;
    std::snprintf(Up, sizeof Up, "%" PRId64 ".%02" PRId64, Cents / 100, Cents % 100);
    Extended Value = 0, Expected = 0;
    ASSERT_TRUE(ReadInputNumber(Text, Value));
    ASSERT_TRUE(ReadInputNumber(Up, Expected));
    const TFormatSettings &S = SettingsSets[I % 2];
    ASSERT_EQ(ReadBack(FormatRounded(Value, S), S), Expected) << Text;
    ASSERT_EQ(ReadBack(FormatRounded(-Value, S), S), -Expected) << Text;
  }
}
