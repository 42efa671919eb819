#include "rtl/CodePage1250.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

using namespace std::string_literals;

namespace {

std::string AllBytes() {
  std::string Text;
  for (int B = 0; B < 256; ++B)
    Text += static_cast<char>(B);
  return Text;
}

TEST(CodePage1250, EveryByteSurvivesTheRoundTrip) {
  const std::string Bytes = AllBytes();
  std::string Back;
  ASSERT_TRUE(Utf8ToWin1250(Win1250ToUtf8(Bytes), Back));
  EXPECT_EQ(Back, Bytes);
}

// The system's converter knows the code page too; every defined byte must agree with it.
TEST(CodePage1250, AgreesWithTheSystemConverter) {
  iconv_t Converter = iconv_open("UTF-8", "CP1250");
  if (Converter == reinterpret_cast<iconv_t>(-1))
    GTEST_SKIP() << "the system converter has no CP1250";
  for (int B = 0x80; B < 0x100; ++B) {
    if (B == 0x81 || B == 0x83 || B == 0x88 || B == 0x90 || B == 0x98)
      continue;
    char In = static_cast<char>(B);
    char Out[8] = {};
    char *InPtr = &In, *OutPtr = Out;
    size_t InLeft = 1, OutLeft = sizeof Out;
    ASSERT_NE(iconv(Converter, &InPtr, &InLeft, &OutPtr, &OutLeft), size_t(-1)) << B;
    EXPECT_EQ(Win1250ToUtf8(std::string(1, In)), std::string(Out, OutPtr)) << "byte " << B;
  }
  iconv_close(Converter);
}

TEST(CodePage1250, UndefinedBytesStandForTheirControlCharacters) {
  EXPECT_EQ(Win1250ToUtf8("\x81\x83\x88\x90\x98"), "\xC2\x81\xC2\x83\xC2\x88\xC2\x90\xC2\x98");
  std::string Out;
  EXPECT_FALSE(Utf8ToWin1250("\xC2\x80", Out)); // U+0080: 0x80 is the euro sign
}

TEST(CodePage1250, ConvertsCzechLiterals) {
  EXPECT_EQ(W1250("Česky"), "\xC8" "esky");
  EXPECT_EQ(W1250("Příliš žluťoučký kůň úpěl ďábelské ódy"),
            "P\xF8\xED" "li\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1" "belsk\xE9 \xF3" "dy");
  EXPECT_EQ(W1250("<Chybné číslo>"), "<Chybn\xE9 \xE8\xEDslo>");
  EXPECT_EQ(W1250("€ – „“"), "\x80 \x96 \x84\x93");
  EXPECT_EQ(W1250(""), "");
}

struct TBadRow {
  const char *Name;
  std::string Utf8;
  size_t Offset;
};

const TBadRow BadRows[] = {
    {"not in the code page", "a\xD0\x96", 1},        // Ж
    {"emoji", "ok \xF0\x9F\x98\x80", 3},
    {"truncated sequence", "ab\xC3", 2},
    {"bad continuation", "ab\xC3\x28", 2},
    {"lone continuation", "\x80", 0},
    {"overlong slash", "x\xC0\xAF", 1},
    {"overlong three bytes", "\xE0\x80\xAF", 0},
    {"surrogate", "\xED\xA0\x80", 0},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
    {"invalid lead byte", "\xFF", 0},
    {"after good Czech", "\xC4\x8D\xC5\x99\xE2\x82", 4}, // čř then a cut euro sign
};

TEST(CodePage1250, RefusesWhatItCannotHoldAndSaysWhere) {
  for (const TBadRow &Row : BadRows) {
    std::string Out = "untouched";
    size_t Offset = 999;
    EXPECT_FALSE(Utf8ToWin1250(Row.Utf8, Out, &Offset)) << Row.Name;
    EXPECT_EQ(Offset, Row.Offset) << Row.Name;
    EXPECT_EQ(Out, "untouched") << Row.Name;
    EXPECT_FALSE(Utf8ToWin1250(Row.Utf8, Out)) << Row.Name; // without an offset too
  }
  EXPECT_THROW(W1250("Жук"), EConvertError);
}

} // namespace
