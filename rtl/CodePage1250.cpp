#include "rtl/CodePage1250.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Unicode code points of the bytes 0x80..0xFF.
constexpr char16_t HighHalf[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

struct TCodeToByte {
  char16_t Code;
  unsigned char Byte;
};

// The high half sorted by code point, for the way back.
constexpr std::array<TCodeToByte, 128> ByCodePoint = [] {
  std::array<TCodeToByte, 128> Table{};
  for (unsigned I = 0; I < 128; ++I)
    Table[I] = {HighHalf[I], static_cast<unsigned char>(0x80 + I)};
  std::sort(Table.begin(), Table.end(), [](const TCodeToByte &A, const TCodeToByte &B) { return A.Code < B.Code; });
  return Table;
}();

void AppendUtf8(std::string &Out, char32_t Code) {
  if (Code < 0x80) {
    Out += static_cast<char>(Code);
  } else if (Code < 0x800) {
    Out += static_cast<char>(0xC0 | (Code >> 6));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | (Code >> 12));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

bool CodeToByte(char32_t Code, char &Byte) {
  if (Code < 0x80) {
    Byte = static_cast<char>(Code);
    return true;
  }
  const auto Found = std::lower_bound(ByCodePoint.begin(), ByCodePoint.end(), Code,
                                      [](const TCodeToByte &Entry, char32_t C) { return Entry.Code < C; });
  if (Found == ByCodePoint.end() || Found->Code != Code)
    return false;
  Byte = static_cast<char>(Found->Byte);
  return true;
}

} // namespace

size_t DecodeUtf8(std::string_view Text, size_t I, char32_t &Code) {
  const auto Byte = [&](size_t K) { return static_cast<unsigned char>(Text[K]); };
  if (I >= Text.size())
    return 0;
  const unsigned char Lead = Byte(I);
  size_t Length;
  char32_t Min;
  if (Lead < 0x80) {
    Code = Lead;
    return 1;
  } else if (Lead >= 0xC2 && Lead <= 0xDF) {
    Length = 2, Min = 0x80, Code = Lead & 0x1F;
  } else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Length = 3, Min = 0x800, Code = Lead & 0x0F;
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Length = 4, Min = 0x10000, Code = Lead & 0x07;
  } else {
    return 0;
  }
  if (Text.size() - I < Length)
    return 0;
  for (size_t K = 1; K < Length; ++K) {
    if ((Byte(I + K) & 0xC0) != 0x80)
      return 0;
    Code = (Code << 6) | (Byte(I + K) & 0x3F);
  }
  if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
    return 0;
  return Length;
}


std::string Win1250ToUtf8(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size() + Text.size() / 4);
  for (const char C : Text) {
    const auto B = static_cast<unsigned char>(C);
    AppendUtf8(Out, B < 0x80 ? char32_t(B) : char32_t(HighHalf[B - 0x80]));
  }
  return Out;
}

bool Utf8ToWin1250(std::string_view Utf8, std::string &Out, size_t *BadOffset) {
  std::string Result;
  Result.reserve(Utf8.size());
  for (size_t I = 0; I < Utf8.size();) {
    char32_t Code = 0;
    char Byte = 0;
    const size_t Length = DecodeUtf8(Utf8, I, Code);
    if (Length == 0 || !CodeToByte(Code, Byte)) {
      if (BadOffset)
        *BadOffset = I;
      return false;
    }
    Result += Byte;
    I += Length;
  }
  Out = std::move(Result);
  return true;
}

std::string W1250(std::string_view Utf8Literal) {
  std::string Out;
  size_t Bad = 0;
  if (!Utf8ToWin1250(Utf8Literal, Out, &Bad))
    throw EConvertError("Text cannot be held in code page 1250 (UTF-8 byte " + std::to_string(Bad) + ")");
  return Out;
}
