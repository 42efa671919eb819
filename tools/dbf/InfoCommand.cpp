// dbf info: what the header and the descriptors say.
#include "tools/dbf/Commands.h"

#include "tools/dbf/CodePageFile.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolError.h"
#include "tools/dbf/ToolTable.h"

#include <cstdio>

namespace {

std::string Hex2(unsigned Byte) {
  char Buf[8];
  std::snprintf(Buf, sizeof Buf, "0x%02X", Byte & 0xFF);
  return Buf;
}

std::string Padded(std::string Text, size_t Width) {
  if (Text.size() < Width)
    Text.append(Width - Text.size(), ' ');
  return Text;
}

// What the header's language byte stands for, beside its value.
std::string LanguageByteNote(uint8_t Byte) {
  switch (Byte) {
  case 0x00: return " (none stated)";
  case 0x1F: return " (852)";
  case 0x20: return " (867)";
  case 0x57: return " (ASCII)";
  case 0xC8: return " (Windows-1250, the standard mark that other programs read)";
  case 0xF0: return " (Windows-1250, the mark of this tool's older tables)";
  default: return " (unknown, read as Windows-1250)";
  }
}

// Where the text's code page comes from, when not from the header alone.
std::string TextSource(const TTableText &Text, const TDBFTable &Table, bool LanguageGiven) {
  if (!Text.CpgText() || Text.CpgText()->empty())
    return "";
  if (LanguageGiven)
    return " (--language; the .cpg is not followed)";
  switch (Text.Coding()) {
  case TTextCoding::Utf8:
  case TTextCoding::SingleByte:
    return " (as the .cpg says, over the language byte)";
  case TTextCoding::Unreadable:
    return " (as the header says: the .cpg names a code page the tool cannot read, and text is not written)";
  case TTextCoding::Table:
    break;
  }
  // The .cpg named one of the table's own character sets, which the table
  // now reads; the header may have named another.
  return SameCharacterSet(LanguageAfterOpen(Table.Header().LanguageByte(), lngUnspecified), Table.Language())
             ? " (the .cpg and the language byte agree)"
             : " (as the .cpg says, over the language byte)";
}

} // namespace

int RunInfo(const TToolArgs &A, std::ostream &Out, std::ostream &, std::string &File) {
  File = A.Positional[0];
  TDBFTable Table;
  const TTableText Text = OpenToolTable(Table, File, TableOptions(A, false, true, nullptr));

  const TDbfHeader &H = Table.Header();
  char Date[32];
  std::snprintf(Date, sizeof Date, "%04d-%02d-%02d", 1900 + H.Bytes[DbfFormat::OffYear], H.Bytes[DbfFormat::OffMonth],
                H.Bytes[DbfFormat::OffDay]);
  Out << "file: " << File << "\n"
      << "version: " << Hex2(H.Version()) << "\n"
      << "last update: " << Date << "\n"
      << "records (file size): " << Table.RecCountHeld() << "\n"
      << "records (header): " << H.RecordCount() << "\n"
      << "header length: " << Table.HeaderLength() << "\n"
      << "record length: " << Table.RecordLength() << "\n"
      << "language byte: " << Hex2(H.LanguageByte()) << LanguageByteNote(H.LanguageByte()) << "\n"
      << "language: " << LanguageName(Table.Language()) << "\n";
  if (Text.CpgText())
    Out << "code page (.cpg): " << OneLine(*Text.CpgText()) << "\n";
  Out << "text: " << Text.Describe(Table) << TextSource(Text, Table, A.Has("language")) << "\n";
  Out << "fields: " << Table.FieldCount() << "\n";
  for (int I = 0; I < Table.FieldCount(); ++I) {
    const TField &Field = *Table.Fields(I);
    const TDbfFieldDesc &D = DescriptorOf(Table, Field);
    Out << "  " << Padded(std::to_string(I + 1), 4) << Padded(OneLine(FieldNameUtf8(Field)), 12)
        << Padded(TypeLetterUtf8(D), 3) << Padded(std::to_string(D.Length()), 5)
        << Padded(std::to_string(D.Decimals()), 4) << FieldKindName(Field.DataType()) << "\n";
  }
  return 0;
}
