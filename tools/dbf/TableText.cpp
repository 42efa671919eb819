#include "tools/dbf/TableText.h"

#include "rtl/CodePage1250.h"
#include "rtl/TextCase.h"
#include "tools/dbf/CodePageFile.h"
#include "tools/dbf/ToolError.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <mutex>
#include <unordered_map>

namespace {

bool StartsWith(std::string_view Text, std::string_view Prefix) { return Text.substr(0, Prefix.size()) == Prefix; }

bool AllDigits(std::string_view Text) {
  return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// A code page number as the spellings GDAL, QGIS and Windows write give it
// ("1250", "CP1250", "WINDOWS-1250", "ANSI 1250", "OEM 852", "IBM852"); ""
// for a name that is no number.
std::string CodePageNumber(std::string Name) {
  for (const char *Prefix : {"ANSI ", "OEM ", "WINDOWS-", "WINDOWS", "WIN", "CP", "IBM", "MS"})
    if (StartsWith(Name, Prefix)) {
      Name.erase(0, std::char_traits<char>::length(Prefix));
      break;
    }
  while (!Name.empty() && (Name[0] == ' ' || Name[0] == '-' || Name[0] == '_'))
    Name.erase(0, 1);
  return AllDigits(Name) ? Name : "";
}

// "ISO-8859-2" for "8859_2", "ISO-8859-2", "ISO8859-2", "ISO_8859-2",
// "88592"; "" for a name of no ISO 8859 part.
std::string Iso8859Name(const std::string &Name) {
  std::string Bare;
  for (const char C : Name)
    if (C != '-' && C != '_' && C != ' ')
      Bare += C;
  if (StartsWith(Bare, "ISO"))
    Bare.erase(0, 3);
  if (!StartsWith(Bare, "8859") || !AllDigits(Bare.substr(4)))
    return "";
  return "ISO-8859-" + Bare.substr(4);
}

// The UTF-8 of each byte of a one-byte code page that iconv knows as Name,
// or false when it knows none or the code page has characters of several
// bytes, or does not keep ASCII as it is (the output formats decide on the
// bytes below 128). A byte with no character shows as U+FFFD.
bool SingleByteUtf8(const std::string &Name, TUtf8Table &Table) {
  iconv_t Cd = iconv_open("UTF-8", Name.c_str());
  if (Cd == reinterpret_cast<iconv_t>(-1))
    return false;
  bool Single = true;
  for (int B = 0; B < 256 && Single; ++B) {
    char In = static_cast<char>(B);
    char Out[8];
    char *InP = &In, *OutP = Out;
    size_t InLeft = 1, OutLeft = sizeof Out;
    iconv(Cd, nullptr, nullptr, nullptr, nullptr);
    const size_t R = iconv(Cd, &InP, &InLeft, &OutP, &OutLeft);
    TUtf8Byte &Entry = Table[static_cast<size_t>(B)];
    if (R == static_cast<size_t>(-1)) {
      if (errno == EINVAL) { // the start of a longer character
        Single = false;
        break;
      }
      Entry = {{'\xEF', '\xBF', '\xBD'}, 3};
      continue;
    }
    const size_t Length = sizeof Out - OutLeft;
    if (Length == 0 || Length > 3) {
      Single = false;
      break;
    }
    Entry = {{0, 0, 0}, static_cast<uint8_t>(Length)};
    std::copy(Out, Out + Length, Entry.Bytes);
    if (B < 0x80 && (Length != 1 || Out[0] != In))
      Single = false;
  }
  iconv_close(Cd);
  return Single;
}

const char *CharacterSetName(TDbfLanguage Language) {
  switch (Language) {
  case lngDBaseCSY852: return "852";
  case lngDBaseCSY867: return "867";
  case lngDBaseAscii: return "ASCII";
  default: return "Windows-1250";
  }
}

} // namespace

bool SameCharacterSet(TDbfLanguage A, TDbfLanguage B) {
  const auto Windows = [](TDbfLanguage L) { return L == lngUnspecified || L == lngAnsi || L == lngUnknown; };
  return A == B || (Windows(A) && Windows(B));
}

class TSingleByteCodePage {
public:
  explicit TSingleByteCodePage(const TUtf8Table &Utf8) : FOutput(MakeOutputTable(Utf8)) {
    // Downwards, so that a character two bytes share is written as the lower.
    for (int B = 255; B >= 0; --B) {
      const TUtf8Byte &E = Utf8[static_cast<size_t>(B)];
      char32_t Code = 0;
      const std::string_view Text(E.Bytes, E.Length);
      if (DecodeUtf8(Text, 0, Code) == E.Length && Code != 0xFFFD)
        FBytes[Code] = static_cast<unsigned char>(B);
    }
  }
  const TOutputTable &Output() const { return FOutput; }
  bool ByteOf(char32_t Code, unsigned char &Byte) const {
    const auto It = FBytes.find(Code);
    if (It == FBytes.end())
      return false;
    Byte = It->second;
    return true;
  }

private:
  TOutputTable FOutput;
  std::unordered_map<char32_t, unsigned char> FBytes;
};

namespace {

// Built once a code page and shared; a table of 256 entries each.
std::shared_ptr<const TSingleByteCodePage> SingleByteCodePage(const std::string &Name) {
  static std::mutex Lock;
  static std::map<std::string, std::shared_ptr<const TSingleByteCodePage>> Known;
  const std::lock_guard<std::mutex> Guard(Lock);
  auto &Entry = Known[Name];
  if (!Entry) {
    TUtf8Table Utf8{};
    if (!SingleByteUtf8(Name, Utf8))
      return nullptr;
    Entry = std::make_shared<const TSingleByteCodePage>(Utf8);
  }
  return Entry;
}

} // namespace

TCodePageName ParseCodePageName(std::string_view CpgText) {
  const std::string Name = AnsiUpperCase(CpgText);
  if (Name == "UTF-8" || Name == "UTF8" || Name == "65001")
    return {TTextCoding::Utf8, lngUnspecified, "UTF-8"};
  if (Name == "ASCII" || Name == "US-ASCII" || Name == "20127")
    return {TTextCoding::Table, lngDBaseAscii, "ASCII"};
  std::string IconvName = Iso8859Name(Name);
  if (const std::string Number = CodePageNumber(Name); !Number.empty()) {
    if (Number == "1250")
      return {TTextCoding::Table, lngAnsi, "1250"};
    if (Number == "852")
      return {TTextCoding::Table, lngDBaseCSY852, "852"};
    if (Number == "867")
      return {TTextCoding::Table, lngDBaseCSY867, "867"};
    if (Number == "65001")
      return {TTextCoding::Utf8, lngUnspecified, "UTF-8"};
    IconvName = "CP" + Number;
  }
  if (IconvName.empty())
    IconvName = Name;
  if (!IconvName.empty() && SingleByteCodePage(IconvName))
    return {TTextCoding::SingleByte, lngUnspecified, IconvName};
  return {TTextCoding::Unreadable, lngUnspecified, std::string(CpgText)};
}

TTableText::TTableText() = default;

TTableText TTableText::ForOpenTable(TDBFTable &Table, const std::string &File, bool Follow, std::ostream *Err) {
  TTableText Text;
  Text.FCpg = ReadCodePageFile(CodePageFilePath(File));
  if (!Follow || !Text.FCpg || Text.FCpg->empty())
    return Text;
  const TCodePageName Page = ParseCodePageName(*Text.FCpg);
  Text.FCoding = Page.Coding;
  Text.FName = Page.Name;
  switch (Page.Coding) {
  case TTextCoding::Table:
    if (!SameCharacterSet(Table.Language(), Page.Language))
      Table.SetLanguage(Page.Language);
    break;
  case TTextCoding::SingleByte:
    Text.FSingle = SingleByteCodePage(Page.Name);
    [[fallthrough]];
  case TTextCoding::Utf8:
    for (int I = 0; I < Table.FieldCount(); ++I)
      if (auto *Field = dynamic_cast<TStringField *>(Table.Fields(I)))
        Field->SetTransliterate(false);
    break;
  case TTextCoding::Unreadable:
    if (Err)
      *Err << "dbf: " << OneLine(File + ": " + CodePageFilePath(File) + " names the code page " + Quoted(*Text.FCpg) +
                                 ", which the tool cannot read; text is shown as " +
                                 CharacterSetName(Table.Language()) + ", as the header says")
           << "\n";
    break;
  }
  return Text;
}

std::string TTableText::Describe(const TDBFTable &Table) const {
  return OwnBytes() ? FName : CharacterSetName(Table.Language());
}

const TOutputTable &TTableText::Output(const TDBFTable &Table, const TStringField &Field) const {
  switch (FCoding) {
  case TTextCoding::Utf8: return Utf8OutputTable();
  case TTextCoding::SingleByte: return FSingle->Output();
  default: break;
  }
  // A text field that does not translate reads its bytes as Windows text.
  return OutputTableOf(Field.Transliterate() ? Table.Language() : lngAnsi);
}

bool TTableText::Encode(std::string_view Utf8, std::string &Bytes, size_t &BadOffset) const {
  Bytes.clear();
  switch (FCoding) {
  case TTextCoding::Unreadable:
    throw EValueError("the table's .cpg names the code page " + Quoted(FName) +
                      ", which the tool cannot write; its text is left as it is");
  case TTextCoding::Table:
    return Utf8ToWin1250(Utf8, Bytes, &BadOffset);
  case TTextCoding::Utf8:
  case TTextCoding::SingleByte:
    break;
  }
  for (size_t I = 0; I < Utf8.size();) {
    char32_t Code = 0;
    const size_t Length = DecodeUtf8(Utf8, I, Code);
    unsigned char Byte = 0;
    if (Length == 0 || (FSingle && !FSingle->ByteOf(Code, Byte))) {
      BadOffset = I;
      return false;
    }
    if (FSingle)
      Bytes += static_cast<char>(Byte);
    else
      Bytes.append(Utf8.substr(I, Length));
    I += Length;
  }
  return true;
}

std::string TTableText::Decode(std::string_view Bytes) const {
  if (FCoding == TTextCoding::Utf8)
    return std::string(Bytes);
  if (FCoding != TTextCoding::SingleByte)
    return Win1250ToUtf8(Bytes);
  std::string Utf8;
  for (const char C : Bytes) {
    const TOutputByte &E = FSingle->Output()[static_cast<unsigned char>(C)];
    Utf8.append(E.Utf8, E.Length);
  }
  return Utf8;
}

std::string TTableText::NoByteText() const {
  if (OwnBytes())
    return " has no byte in this table's code page (" + FName + ")";
  return " has no Windows-1250 byte";
}
