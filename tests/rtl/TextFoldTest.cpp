#include "rtl/TextFold.h"

#include "rtl/CodePage1250.h"
#include "rtl/TextCase.h"

#include <gtest/gtest.h>

namespace {

std::string Folded(const char *Utf8) { return Win1250ToUtf8(FoldText1250(W1250(Utf8))); }

TEST(TextFold, CzechTextLosesCaseAndMarks) {
  const struct {
    const char *Text, *Folded;
  } Cases[] = {
      {"Příliš žluťoučký kůň úpěl ďábelské ódy", "prilis zlutoucky kun upel dabelske ody"},
      {"PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY", "prilis zlutoucky kun upel dabelske ody"},
      {"Sáh", "sah"},
      {"Łódź Ślęża Ąę Ţ ţ Ő ű", "lodz sleza ae t t o u"},
      {"Ľubľana Ĺ ĺ Ŕ ŕ", "lublana l l r r"},
      {"  stupeň   Celsia  ", "stupen celsia"},
      {"°C µm ß × ÷", "°c µm ß × ÷"}, // no letters with marks
      {"", ""},
  };
  for (const auto &C : Cases)
    EXPECT_EQ(Folded(C.Text), C.Folded) << C.Text;
}

// Every byte folds to a byte that folds to itself, and a capital folds as
// its small letter does.
TEST(TextFold, FoldingIsStableAndIgnoresCaseForEveryByte) {
  for (int B = 0; B < 256; ++B) {
    const char C = static_cast<char>(B);
    EXPECT_EQ(FoldLetter1250(FoldLetter1250(C)), FoldLetter1250(C)) << B;
    EXPECT_EQ(FoldLetter1250(UpperCase1250(C)), FoldLetter1250(C)) << B;
    EXPECT_EQ(FoldLetter1250(LowerCase1250(C)), FoldLetter1250(C)) << B;
  }
}

} // namespace
