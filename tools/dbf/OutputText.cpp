#include "tools/dbf/OutputText.h"

#include "dbf/Translation.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

uint8_t NeedsOf(unsigned char Byte) {
  uint8_t Needs = needNothing;
  if (Byte == ',' || Byte == '"' || Byte == '\r' || Byte == '\n')
    Needs |= needCsvQuotes;
  if (Byte == '"')
    Needs |= needCsvDoubling;
  if (Byte == '"' || Byte == '\\' || Byte < 0x20 || Byte == 0x7F)
    Needs |= needJsonEscape;
  return Needs;
}

} // namespace

TOutputTable MakeOutputTable(const TUtf8Table &Utf8) {
  TOutputTable Table{};
  for (int B = 0; B < 256; ++B) {
    TOutputByte &Entry = Table[static_cast<size_t>(B)];
    std::memcpy(Entry.Utf8, Utf8[static_cast<size_t>(B)].Bytes, sizeof Utf8[0].Bytes);
    Entry.Length = Utf8[static_cast<size_t>(B)].Length;
    Entry.Needs = NeedsOf(static_cast<unsigned char>(B));
  }
  return Table;
}

namespace {

// Writes Text through Table at Out (room for 3 bytes a byte, and 3 more
// beyond the end); gives the end and the needs of all its bytes.
char *Translate(std::string_view Text, const TOutputTable &Table, char *Out, uint8_t &Needs) {
  uint8_t All = 0;
  for (const char C : Text) {
    const TOutputByte &E = Table[static_cast<unsigned char>(C)];
    std::memcpy(Out, E.Utf8, sizeof E.Utf8);
    Out += E.Length;
    All |= E.Needs;
  }
  Needs = All;
  return Out;
}

} // namespace

const TOutputTable &OutputTableOf(TDbfLanguage Language) {
  static const auto Tables = [] {
    std::array<TOutputTable, DbfLanguageCount> All{};
    for (int L = 0; L < DbfLanguageCount; ++L)
      All[static_cast<size_t>(L)] = MakeOutputTable(Utf8TableOf(static_cast<TDbfLanguage>(L)));
    return All;
  }();
  return Tables[Language < DbfLanguageCount ? Language : lngUnknown];
}

const TOutputTable &Utf8OutputTable() {
  static const TOutputTable Table = [] {
    TUtf8Table Same{};
    for (int B = 0; B < 256; ++B)
      Same[static_cast<size_t>(B)] = {{static_cast<char>(B), 0, 0}, 1};
    return MakeOutputTable(Same);
  }();
  return Table;
}

TOutputBuffer::TOutputBuffer(std::ostream &Out, size_t Size) : FOut(Out), FBytes(Size) {
  FPos = FBytes.data();
  FEnd = FPos + FBytes.size();
}

TOutputBuffer::~TOutputBuffer() {
  try {
    Drain();
  } catch (...) {
    // A stream that throws on the way out loses the rest.
  }
}

void TOutputBuffer::Drain() {
  if (FPos != FBytes.data())
    FOut.write(FBytes.data(), FPos - FBytes.data());
  FPos = FBytes.data();
}

void TOutputBuffer::Flush() {
  Drain();
  FOut.flush();
}

void TOutputBuffer::Grow(size_t Count) {
  Drain();
  if (Count > FBytes.size()) {
    FBytes.resize(Count);
    FPos = FBytes.data();
  }
  FEnd = FBytes.data() + FBytes.size();
}

void TOutputBuffer::PutCsvText(std::string_view Text, const TOutputTable &Table) {
  // Written once after room for an opening quote; without a quote inside
  // it needs no second pass: the quotes go around it, or it moves back.
  char *Start = Reserve(2 + 2 * 3 * Text.size());
  uint8_t Needs = 0;
  char *End = Translate(Text, Table, Start + 1, Needs);
  if (!(Needs & needCsvQuotes)) {
    std::memmove(Start, Start + 1, static_cast<size_t>(End - (Start + 1)));
    --End;
  } else if (!(Needs & needCsvDoubling)) {
    *Start = '"';
    *End++ = '"';
  } else {
    End = Start;
    *End++ = '"';
    for (const char C : Text) {
      const TOutputByte &E = Table[static_cast<unsigned char>(C)];
      if (C == '"')
        *End++ = '"';
      std::memcpy(End, E.Utf8, sizeof E.Utf8);
      End += E.Length;
    }
    *End++ = '"';
  }
  Advance(End);
}

void TOutputBuffer::PutJsonString(std::string_view Text, const TOutputTable &Table) {
  // "\u00XX" is the longest form of a byte.
  char *Start = Reserve(2 + 6 * Text.size());
  *Start = '"';
  uint8_t Needs = 0;
  char *End = Translate(Text, Table, Start + 1, Needs);
  if (Needs & needJsonEscape) {
    End = Start + 1;
    for (const char C : Text) {
      const unsigned char B = static_cast<unsigned char>(C);
      const TOutputByte &E = Table[B];
      if (!(E.Needs & needJsonEscape)) {
        std::memcpy(End, E.Utf8, sizeof E.Utf8);
        End += E.Length;
        continue;
      }
      *End++ = '\\';
      switch (B) {
      case '"': *End++ = '"'; break;
      case '\\': *End++ = '\\'; break;
      case '\n': *End++ = 'n'; break;
      case '\r': *End++ = 'r'; break;
      case '\t': *End++ = 't'; break;
      default: End += std::snprintf(End, 6, "u%04x", B); break;
      }
    }
  }
  *End++ = '"';
  Advance(End);
}
