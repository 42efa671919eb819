// Exact decimal arithmetic and its one rounding to the extended real,
// against the C library's correctly rounded reading and the x87 division.
#include "rtl/ExactDecimal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

TExactDecimal Exact(const std::string &Text) {
  TDecimal D;
  EXPECT_TRUE(ParseDecimal(Text, D)) << Text;
  return ExactDecimal(D);
}

long double Rounded(const TExactDecimal &N, const TExactDecimal &D = Exact("1")) {
  bool Overflow = false;
  const long double R = RoundQuotient(N, D, Overflow);
  return Overflow ? HUGE_VALL : R;
}

// What the C library makes of the text: nearest, ties to even, subnormals
// included, infinity beyond the range.
long double CLibrary(const std::string &Text) { return std::strtold(Text.c_str(), nullptr); }

} // namespace

TEST(ExactDecimal, ADecimalRoundsOnceAsTheCLibraryReadsIt) {
  const char *Hard[] = {
      "18446744073709551617",        // 2^64 + 1: halfway, to even (down)
      "18446744073709551619",        // 2^64 + 3: halfway, to even (up)
      "18446744073709551617.000000000000000000000000000001", // just above halfway
      "0.1", "273.15", "0.55555555555555555556", "1.18973149535723176502e4932", // the largest
      "1.18973149535723176508e4932", // beyond it: infinity
      "3.36210314311209350626e-4932", // the smallest normal
      "3.6451995318824746025e-4951",  // the smallest subnormal
      "1.8225997659412373012e-4951",  // just below half of it: 0
      "1.8225997659412373013e-4951",  // just above half of it
      "1e-5000", "9.99999999999999999999999999e-4951", "1e4932",
  };
  for (const char *Text : Hard) {
    SCOPED_TRACE(Text);
    EXPECT_EQ(Rounded(Exact(Text)), CLibrary(Text));
  }
  std::mt19937_64 Random(23);
  std::uniform_int_distribution<int> Length(1, 40), Digit(0, 9), Exponent(-4990, 4950), Near(-40, 40);
  for (int I = 0; I < 3000; ++I) {
    std::string Text = I % 2 ? "-" : "";
    const int N = Length(Random);
    for (int K = 0; K < N; ++K)
      Text += static_cast<char>('0' + Digit(Random));
    Text += "e" + std::to_string(I % 3 ? Near(Random) : Exponent(Random));
    SCOPED_TRACE(Text);
    EXPECT_EQ(Rounded(Exact(Text)), CLibrary(Text));
  }
}

TEST(ExactDecimal, AQuotientOfIntegersRoundsAsTheExtendedDivision) {
  std::mt19937_64 Random(9);
  for (int I = 0; I < 3000; ++I) {
    const uint64_t P = Random() >> (Random() % 64), Q = (Random() >> (Random() % 64)) | 1;
    volatile long double Dividend = static_cast<long double>(P), Divisor = static_cast<long double>(Q);
    SCOPED_TRACE(std::to_string(P) + " / " + std::to_string(Q));
    EXPECT_EQ(Rounded(Exact(std::to_string(P)), Exact(std::to_string(Q))), Dividend / Divisor);
    // The same with the decimal point moved on both sides, and with signs.
    EXPECT_EQ(Rounded(Exact("-" + std::to_string(P) + "e-40"), Exact(std::to_string(Q) + "e-40")),
              -(Dividend / Divisor));
  }
}

TEST(ExactDecimal, SumsAndProductsAreExact) {
  const struct {
    const char *A, *B, *Sum, *Product;
  } Cases[] = {
      {"273.15", "-273.15", "0", "-74610.9225"},
      {"1e-30", "273.15", "273.150000000000000000000000000001", "2.7315e-28"},
      {"-1e-4000", "1", "0.9999999999999999999999999999999999999999999999999", "-1e-4000"},
      {"0.55555555555555555556", "-0.55555555555555555555", "1e-20",
       "-0.3086419753086419753119753086419753086420"},
      {"0", "-5", "-5", "0"},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(std::string(C.A) + " and " + C.B);
    const TExactDecimal Sum = ExactSum(Exact(C.A), Exact(C.B));
    const TExactDecimal Product = ExactProduct(Exact(C.A), Exact(C.B));
    EXPECT_EQ(Rounded(Sum), CLibrary(C.Sum));
    EXPECT_EQ(Rounded(Product), CLibrary(C.Product));
    EXPECT_EQ(Sum.IsZero(), CLibrary(C.Sum) == 0);
    // Nothing is left of A + B − B but A.
    EXPECT_EQ(CompareScaledMagnitudes(ExactSum(Sum, ExactNegated(Exact(C.B))), 0, Exact(C.A)), 0);
  }
}

TEST(ExactDecimal, ScaledMagnitudesCompareExactly) {
  const struct {
    const char *A;
    unsigned Shift;
    const char *B;
    int Order;
  } Cases[] = {
      {"1", 110, "1298074214633706907132624082305024", 0},   // 2^110
      {"1", 110, "1298074214633706907132624082305023", 1},
      {"-1", 110, "1298074214633706907132624082305025", -1}, // signs do not count
      {"1e-34", 110, "0.1298074214633706907132624082305024", 0},
      {"7.7e-34", 110, "1", -1},
      {"7.71e-34", 110, "1", 1},
      {"0", 110, "1e-4000", -1},
      {"1e-4000", 0, "0", 1},
      {"0", 5, "0", 0},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(std::string(C.A) + " vs " + C.B);
    EXPECT_EQ(CompareScaledMagnitudes(Exact(C.A), C.Shift, Exact(C.B)), C.Order);
  }
}

TEST(BigUnsigned, DivisionLeavesLessThanTheDivisor) {
  std::mt19937_64 Random(5);
  std::uniform_int_distribution<int> Length(1, 60), Digit(0, 9);
  auto RandomNumber = [&] {
    std::string Digits(1, static_cast<char>('1' + Digit(Random) % 9));
    for (int K = Length(Random); K > 0; --K)
      Digits += static_cast<char>('0' + Digit(Random));
    return TBigUnsigned::FromDigits(Digits);
  };
  for (int I = 0; I < 2000; ++I) {
    const TBigUnsigned A = RandomNumber(), B = I % 5 ? RandomNumber() : A * RandomNumber();
    TBigUnsigned Q;
    bool Exact = false;
    DivideBig(A, B, Q, Exact);
    TBigUnsigned Below = Q * B, Above = Below;
    Above.Add(B);
    EXPECT_LE(CompareBig(Below, A), 0);
    EXPECT_GT(CompareBig(Above, A), 0);
    EXPECT_EQ(Exact, CompareBig(Below, A) == 0);
  }
  // 10^40 ÷ (10^20 + 1) needs the estimated quotient limb corrected.
  TBigUnsigned Big = TBigUnsigned::FromDigits("1");
  Big.MulPow10(40);
  TBigUnsigned Q;
  bool Exact = true;
  DivideBig(Big, TBigUnsigned::FromDigits("100000000000000000001"), Q, Exact);
  EXPECT_EQ(CompareBig(Q, TBigUnsigned::FromDigits("99999999999999999999")), 0);
  EXPECT_FALSE(Exact);
}
