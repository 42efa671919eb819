#include "rtl/TextCase.h"

#include <array>

namespace {

struct TCasePair {
  unsigned char Upper, Lower;
};

// The case pairs outside A-Z and the block 0xC0..0xDE / 0xE0..0xFE.
constexpr TCasePair ScatteredPairs[] = {
    {0x8A, 0x9A}, // Š š
    {0x8C, 0x9C}, // Ś ś
    {0x8D, 0x9D}, // Ť ť
    {0x8E, 0x9E}, // Ž ž
    {0x8F, 0x9F}, // Ź ź
    {0xA3, 0xB3}, // Ł ł
    {0xA5, 0xB9}, // Ą ą
    {0xAA, 0xBA}, // Ş ş
    {0xAF, 0xBF}, // Ż ż
    {0xBC, 0xBE}, // Ľ ľ
};

using TCaseTable = std::array<unsigned char, 256>;

constexpr TCaseTable MakeTable(bool ToUpper) {
  TCaseTable Table{};
  for (unsigned I = 0; I < 256; ++I)
    Table[I] = static_cast<unsigned char>(I);
  const auto Pair = [&](unsigned Upper, unsigned Lower) {
    if (ToUpper)
      Table[Lower] = static_cast<unsigned char>(Upper);
    else
      Table[Upper] = static_cast<unsigned char>(Lower);
  };
  for (unsigned C = 'A'; C <= 'Z'; ++C)
    Pair(C, C + 0x20);
  for (unsigned C = 0xC0; C <= 0xDE; ++C)
    if (C != 0xD7) // × and ÷ are no letters; ß (0xDF) has no capital here
      Pair(C, C + 0x20);
  for (const TCasePair &P : ScatteredPairs)
    Pair(P.Upper, P.Lower);
  return Table;
}

constexpr TCaseTable UpperTable = MakeTable(true);
constexpr TCaseTable LowerTable = MakeTable(false);

inline unsigned char Index(char C) { return static_cast<unsigned char>(C); }

std::string Mapped(std::string_view Text, const TCaseTable &Table) {
  std::string Out(Text);
  for (char &C : Out)
    C = static_cast<char>(Table[Index(C)]);
  return Out;
}

} // namespace

char UpperCase1250(char C) { return static_cast<char>(UpperTable[Index(C)]); }

char LowerCase1250(char C) { return static_cast<char>(LowerTable[Index(C)]); }

std::string AnsiUpperCase(std::string_view Text) { return Mapped(Text, UpperTable); }

std::string AnsiLowerCase(std::string_view Text) { return Mapped(Text, LowerTable); }

bool AnsiSameText(std::string_view A, std::string_view B) {
  if (A.size() != B.size())
    return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (A[I] != B[I] && LowerTable[Index(A[I])] != LowerTable[Index(B[I])])
      return false;
  return true;
}
