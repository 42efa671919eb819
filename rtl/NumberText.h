// Locale-free number text: the integer and real texts that table cells hold,
// and the fixed-point text written into numeric cells. None of these routines
// looks at the process locale or at the regional settings; "." is always the
// decimal mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Integer text. The text ends at its first zero byte; leading blanks (0x20
// only) are skipped; then either an optional sign and decimal digits in
// -2147483648..2147483647, or one of the prefixes "$", "x", "X", "0x", "0X"
// and hexadecimal digits (no sign) whose value fits in 32 bits, taken as a
// 32-bit pattern ("$FFFFFFFF" is -1). Nothing may follow the last digit.
bool TryParseIntegerText(std::string_view Text, int32_t &Value);

// As TryParseIntegerText; raises EConvertError
// "'<text>' is not a valid integer value" when the text is not one.
int32_t StrToInt(std::string_view Text);

// Real text. The text ends at its first zero byte; leading blanks are
// skipped, then an optional sign, a mantissa of decimal digits with an
// optional "." and fraction digits (at least one digit in all, so ".5" and
// "5." are read, "." is not), and an optional exponent: "E" or "e", an
// optional sign and at least one digit. Nothing may follow. The value is the
// correctly rounded double; a text beyond the double range fails, one below
// it gives 0 or a subnormal.
bool TryParseRealText(std::string_view Text, double &Value);

// A double as the fewest significant digits that read back as the same
// double: positional from 1e-4 to below 1e17 ("3.14", "0.0254", "100000",
// "10000000000000000"), otherwise with an exponent ("1e-05", "1e+40");
// "inf", "-inf" and "nan" for the values that are no finite number.
std::string ShortestFloatText(double Value);
// The same text written at Out, without allocating: at most
// ShortestFloatSize bytes; gives the end of the text.
constexpr size_t ShortestFloatSize = 32;
char *FormatShortestFloat(double Value, char *Out);

// Fixed-point text with exactly Decimals digits after a "." (no "." when
// Decimals is 0) and at least one digit before it; "-" before a negative
// value, kept when the value rounds to zero ("-0.00"), and before a negative
// zero, which is what "-0.00" reads back as. The value is rounded
// to Decimals places, halfway cases away from zero, on its 18-significant-
// digit decimal expansion. Magnitudes of 10^36 and more come out as
// "d.dddddddddddddddddE+XX" (18 significant digits), which TryParseRealText
// reads back. Non-finite values give "NAN", "INF" and "-INF". No padding.
std::string FormatFixedCell(double Value, int Decimals);

// Decimal text of an integer, "-" before negatives.
std::string IntToStr(int64_t Value);
