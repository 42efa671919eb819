// Decimal numbers kept as their digits: the real text of a number cell read
// and written digit for digit, with no binary floating point in between.
//
// A real text is what number cells hold and what the table takes as a
// value: leading blanks, an optional sign, digits with an optional "." and
// fraction digits (at least one digit in all), an optional exponent ("E" or
// "e", an optional sign, digits), nothing after; it ends at its first zero
// byte. "  -12.50", "1e-30", ".5" and "5." are real texts, "1,5" is not.
//
//   TDecimal D;
//   ParseDecimal("0.1", D);                        // 1 × 10^-1, exactly
//   std::string Cell;
//   FormatFixedDecimal(D, 20, 30, false, Cell);     // "0.10000000000000000000"
//   FormatFixedDecimal(D, 0, 30, false, Cell);      // fixTooManyDecimals
//   FormatFixedDecimal(D, 0, 30, true, Cell);       // "0" (rounded)
//   CanonicalDecimalText("  0.10000")              // "0.1"
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Where the pieces of a real text lie (offsets into the text scanned).
struct TRealTextParts {
  size_t Start = 0;          // the first character after the leading blanks
  bool Negative = false;     // a "-" before the digits
  size_t IntegerBegin = 0;   // the digits before the point
  size_t IntegerEnd = 0;
  size_t FractionBegin = 0;  // the digits after the point (none without one)
  size_t FractionEnd = 0;
  bool HasExponent = false;
  bool ExponentNegative = false;
  size_t ExponentBegin = 0;  // the exponent's digits
  size_t ExponentEnd = 0;
  size_t End = 0;            // the end of the text (its first zero byte)
};

// Checks Text against the real-text grammar and says where its pieces lie.
bool ScanRealText(std::string_view Text, TRealTextParts &Parts);

// Whether a scanned real text lies within the range of a double (below the
// magnitude that rounds to infinity); a text beyond it is no number of a
// cell. Tiny values are within it: they read as 0 or a subnormal.
bool RealTextFitsDouble(std::string_view Text, const TRealTextParts &Parts);

// A decimal number: Digits × 10^Exponent, negative when Negative. Digits
// has no leading and no trailing zeros; it is empty for zero (which keeps
// its sign, as "-0.00" does). Exponents beyond ±10^15 are held as ±10^15,
// which is beyond every cell all the same.
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  int64_t Exponent = 0;
};

// Reads a real text digit for digit; false when Text is none.
bool ParseDecimal(std::string_view Text, TDecimal &Value);

enum TFixedResult : uint8_t {
  fixOk,              // Out holds the text
  fixTooManyDecimals, // nonzero digits beyond Decimals places, and no Round
  fixTooWide          // more than Width characters
};

// The fixed-point text of Value with exactly Decimals digits after a "."
// (no "." when Decimals is 0), at least one digit before it, "-" before a
// negative value (and before a negative zero): what a number cell of
// Decimals decimals holds. Digits beyond Decimals places are refused, or
// with Round rounded away, halfway cases away from zero (a negative value
// that rounds to zero keeps its "-"). A text longer than Width is refused;
// nothing is built that long. Out is set only with fixOk.
TFixedResult FormatFixedDecimal(const TDecimal &Value, int Decimals, size_t Width, bool Round,
                                std::string &Out);

// The value of a real text written plainly: no leading blanks, no "+", no
// leading zeros before the point (but one "0"), no trailing zeros after it
// and no point without digits after it; an exponent as "e", its sign and
// its digits without leading zeros, and none when it is 0 or the value is.
// "  0.10000" gives "0.1", "+007" gives "7", ".5" gives "0.5", "-0.00"
// gives "-0", "1.50E+040" gives "1.5e+40". Writes at most Text.size() + 2
// bytes at Out and gives the end. Text must be a real text.
char *WriteCanonicalDecimal(std::string_view Text, const TRealTextParts &Parts, char *Out);
std::string CanonicalDecimalText(std::string_view Text); // "" for no real text

// A real text read as an extended real, with one correct rounding (in the
// "C" locale, subnormals included). Text must be a real text within the
// double's range, as number cells hold.
long double ReadRealTextExtended(std::string_view Text);

// The shortest decimal text that reads back as exactly Value, an extended
// real ("0.1", "0.33333333333333333334", "1e+4000"); "inf", "-inf", "nan"
// for the values that are no finite number.
std::string ShortestExtendedText(long double Value);
