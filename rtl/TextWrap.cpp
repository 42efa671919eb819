#include "rtl/TextWrap.h"

size_t Utf8Length(const std::string &Text) {
  size_t Count = 0;
  for (const char C : Text)
    Count += (static_cast<unsigned char>(C) & 0xC0) != 0x80;
  return Count;
}

std::string WrappedText(const std::string &Text, size_t Column, size_t Indent, size_t Width) {
  std::string Out;
  size_t At = Column;
  size_t Pos = 0;
  bool First = true;
  while (Pos < Text.size()) {
    size_t End = Text.find(' ', Pos);
    if (End == std::string::npos)
      End = Text.size();
    const std::string Word = Text.substr(Pos, End - Pos);
    const size_t Length = Utf8Length(Word);
    if (!First && At + 1 + Length > Width) {
      Out += "\n" + std::string(Indent, ' ');
      At = Indent;
    } else if (!First) {
      Out += ' ';
      ++At;
    }
    Out += Word;
    At += Length;
    First = false;
    Pos = End + 1;
  }
  return Out;
}
