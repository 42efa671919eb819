#include "rtl/TextCase.h"

#include "rtl/CodePage1250.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <wctype.h>

namespace {

char32_t CodePointOf(char Byte) {
  const std::string Utf8 = Win1250ToUtf8(std::string(1, Byte));
  const auto U = [&](size_t K) { return static_cast<char32_t>(static_cast<unsigned char>(Utf8[K])); };
  if (Utf8.size() == 1)
    return U(0);
  if (Utf8.size() == 2)
    return ((U(0) & 0x1F) << 6) | (U(1) & 0x3F);
  return ((U(0) & 0x0F) << 12) | ((U(1) & 0x3F) << 6) | (U(2) & 0x3F);
}

// The byte of a code point, or none.
bool ByteOf(char32_t Code, char &Byte) {
  std::string Utf8;
  if (Code < 0x80) {
    Utf8 += static_cast<char>(Code);
  } else if (Code < 0x800) {
    Utf8 += static_cast<char>(0xC0 | (Code >> 6));
    Utf8 += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Utf8 += static_cast<char>(0xE0 | (Code >> 12));
    Utf8 += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Utf8 += static_cast<char>(0x80 | (Code & 0x3F));
  }
  std::string Out;
  if (!Utf8ToWin1250(Utf8, Out))
    return false;
  Byte = Out[0];
  return true;
}

// Unicode's case mapping, as the C library's UTF-8 locale has it, decides
// every byte: a letter maps to its other case when the code page holds it.
TEST(TextCase, AgreesWithUnicodeOnEveryByte) {
  const locale_t Utf8Locale = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr));
  if (Utf8Locale == locale_t(nullptr))
    GTEST_SKIP() << "no C.UTF-8 locale";
  for (int B = 0; B < 256; ++B) {
    const char C = static_cast<char>(B);
    const char32_t Code = CodePointOf(C);
    char Upper = C, Lower = C;
    if (!ByteOf(towupper_l(static_cast<wint_t>(Code), Utf8Locale), Upper))
      Upper = C;
    if (!ByteOf(towlower_l(static_cast<wint_t>(Code), Utf8Locale), Lower))
      Lower = C;
    EXPECT_EQ(UpperCase1250(C), Upper) << "byte " << B;
    EXPECT_EQ(LowerCase1250(C), Lower) << "byte " << B;
  }
  freelocale(Utf8Locale);
}

TEST(TextCase, ComparesCzechIgnoringCase) {
  EXPECT_TRUE(AnsiSameText(W1250("ČŘŽŠ ěščřžýáíéúů ĽĹŔŤĎŇ"), W1250("čřžš ĚŠČŘŽÝÁÍÉÚŮ ľĺŕťďň")));
  EXPECT_TRUE(AnsiSameText("", ""));
  EXPECT_FALSE(AnsiSameText(W1250("Metr"), W1250("Metry")));
  EXPECT_FALSE(AnsiSameText(W1250("č"), W1250("c")));
  EXPECT_FALSE(AnsiSameText(W1250("×"), W1250("÷"))); // 0xD7 and 0xF7 are no case pair
  EXPECT_EQ(AnsiUpperCase(W1250("příliš žluťoučký kůň, 42 µm")), W1250("PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ, 42 µM"));
  EXPECT_EQ(AnsiLowerCase(W1250("ŁÓDŹ ŚĄŻ ŞŢ")), W1250("łódź śąż şţ"));
}

} // namespace
