// The code page the tool reads and writes a table's text in. Without a .cpg
// beside the table, or with one naming the character set that the header's
// language byte names, the table itself translates its text (Windows-1250,
// 852, 867, plain ASCII), as it does for every program. A .cpg that names
// another code page wins over the language byte, as it does for the other
// readers of dBase files: UTF-8 (a cell's width counted in bytes), or a
// code page of one byte a character that the system's iconv knows
// (Windows-1252, 866, ISO-8859-2, ...); the tool then turns the cells'
// bytes to and from UTF-8 itself, and the table's text fields pass their
// bytes untranslated. A .cpg naming a code page the tool cannot read leaves
// the language byte's reading, with a warning, and makes text writes fail.
#pragma once

#include "dbf/DBFTable.h"
#include "tools/dbf/OutputText.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class TTextCoding {
  Table,      // the table's own translation (its Language)
  Utf8,       // cells hold UTF-8
  SingleByte, // cells hold a one-byte code page, through the tool's tables
  Unreadable, // the .cpg names a code page the tool cannot read or write
};

// What a .cpg's text names, its spelling aside: "UTF-8", "UTF8", "65001";
// "1250", "CP1250", "windows-1250", "ANSI 1250", "OEM 852", "852", "CP852";
// "ASCII", "US-ASCII"; "8859_2", "ISO-8859-2", "ISO8859-2"; any other name of
// a one-byte code page iconv knows. Table when the code page is one of the
// table's own character sets (Language then says which), Unreadable when
// it is none the tool can write.
struct TCodePageName {
  TTextCoding Coding = TTextCoding::Unreadable;
  TDbfLanguage Language = lngUnspecified; // for Table
  std::string Name;                       // "UTF-8", "CP1252", "ISO-8859-2"; for Table "1250", "852", ...
};
TCodePageName ParseCodePageName(std::string_view CpgText);

// Whether two languages read text alike (the three Windows ones do).
bool SameCharacterSet(TDbfLanguage A, TDbfLanguage B);

class TSingleByteCodePage;

class TTableText {
public:
  TTableText(); // the table's own translation, no .cpg

  // For Table just opened over File: reads the .cpg beside it and, with
  // Follow (no --language given), applies it (setting the table's Language,
  // or turning off its text fields' translation). Warns on Err once when
  // the .cpg names a code page the tool cannot read.
  static TTableText ForOpenTable(TDBFTable &Table, const std::string &File, bool Follow, std::ostream *Err);

  TTextCoding Coding() const { return FCoding; }
  // Whether the tool turns the cells' bytes to and from UTF-8 itself (UTF-8,
  // SingleByte) rather than the table translating them.
  bool OwnBytes() const { return FCoding == TTextCoding::Utf8 || FCoding == TTextCoding::SingleByte; }
  // The .cpg's line, when there is one.
  const std::optional<std::string> &CpgText() const { return FCpg; }
  // "UTF-8", "CP1252", or the table's character set ("Windows-1250", "852",
  // "867", "ASCII") for Table and Unreadable.
  std::string Describe(const TDBFTable &Table) const;

  // The output table for a text field's bytes.
  const TOutputTable &Output(const TDBFTable &Table, const TStringField &Field) const;

  // Utf8 as the bytes a cell of the table holds (Table: Windows-1250, which
  // the table translates); false with BadOffset at the first character
  // that has no byte there, or at the first byte that starts no UTF-8
  // character. Raises EValueError for Unreadable.
  bool Encode(std::string_view Utf8, std::string &Bytes, size_t &BadOffset) const;
  // A cell's bytes as UTF-8 (Table: Windows-1250 text as the table gave it).
  std::string Decode(std::string_view Bytes) const;

  // " has no Windows-1250 byte", " has no byte in this table's code page
  // (CP1252)": what a message says of a character Encode refused.
  std::string NoByteText() const;

private:
  TTextCoding FCoding = TTextCoding::Table;
  std::optional<std::string> FCpg;
  std::string FName;
  std::shared_ptr<const TSingleByteCodePage> FSingle;
};
