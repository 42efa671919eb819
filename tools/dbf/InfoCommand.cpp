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

} // namespace

int RunInfo(const TToolArgs &A, std::ostream &Out, std::ostream &, std::string &File) {
  File = A.Positional[0];
  TDBFTable Table;
  OpenToolTable(Table, File, {LanguageOption(A, lngUnspecified), false, true});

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
      << "language byte: " << Hex2(H.LanguageByte()) << "\n"
      << "language: " << LanguageName(Table.Language()) << "\n";
  if (const auto CodePage = ReadCodePageFile(CodePageFilePath(File)))
    Out << "code page (.cpg): " << OneLine(*CodePage) << "\n";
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
