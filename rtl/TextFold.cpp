#include "rtl/TextFold.h"

#include "rtl/CodePage1250.h"
#include "rtl/TextCase.h"

#include <array>

namespace {

// The code page's small letters with marks, grouped by their base letter.
struct TMarkedLetters {
  char Base;
  const char *Utf8;
};

constexpr TMarkedLetters MarkedLetters[] = {
    {'a', "áâăäą"}, {'c', "ćçč"}, {'d', "ďđ"},  {'e', "éęëě"}, {'i', "íî"},   {'l', "ĺľł"},
    {'n', "ńň"},    {'o', "óôőö"}, {'r', "ŕř"}, {'s', "śšş"},  {'t', "ťţ"},   {'u', "úůűü"},
    {'y', "ý"},     {'z', "źžż"},
};

using TFoldTable = std::array<char, 256>;

TFoldTable MakeFoldTable() {
  TFoldTable Table{};
  for (unsigned I = 0; I < 256; ++I)
    Table[I] = LowerCase1250(static_cast<char>(I));
  for (const TMarkedLetters &Group : MarkedLetters)
    for (const char Letter : W1250(Group.Utf8))
      Table[static_cast<unsigned char>(Letter)] = Group.Base;
  // The capitals fold through their small letters.
  for (unsigned I = 0; I < 256; ++I)
    Table[I] = Table[static_cast<unsigned char>(Table[I])];
  return Table;
}

const TFoldTable &FoldTable() {
  static const TFoldTable Table = MakeFoldTable();
  return Table;
}

} // namespace

char FoldLetter1250(char C) { return FoldTable()[static_cast<unsigned char>(C)]; }

std::string FoldText1250(std::string_view Text) {
  const TFoldTable &Table = FoldTable();
  std::string Out;
  Out.reserve(Text.size());
  bool Blank = false;
  for (const char C : Text) {
    if (C == ' ') {
      Blank = !Out.empty();
      continue;
    }
    if (Blank)
      Out += ' ';
    Blank = false;
    Out += Table[static_cast<unsigned char>(C)];
  }
  return Out;
}
