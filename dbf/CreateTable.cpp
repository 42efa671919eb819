#include "dbf/CreateTable.h"

#include "dbf/DBaseException.h"
#include "dbf/FieldKinds.h"
#include "dbf/FileFormat.h"
#include "rtl/Clock.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr size_t MaxNameLength = DbfFormat::FieldNameSize - 1;
constexpr int MaxCellLength = 255;
constexpr int MaxDecimals = 255;
constexpr int MaxRecordLength = 65535;
constexpr int MaxFieldCount = (65535 - DbfFormat::MinHeaderLength) / static_cast<int>(DbfFormat::DescriptorSize);

bool ValidName(const std::string &Name) {
  if (Name.empty() || Name.size() > MaxNameLength)
    return false;
  const auto Letter = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); };
  if (!Letter(Name[0]))
    return false;
  for (char C : Name)
    if (!Letter(C) && !(C >= '0' && C <= '9') && C != '_')
      return false;
  return true;
}

// The letters of the kinds that pass Test: "N and F", or with Last ", "
// "C, M, N, F, L, D, I, O, @".
template <typename TTest> std::string KindLetters(TTest Test, const char *Last) {
  std::vector<char> Letters;
  for (const TFieldKindRow &Kind : FieldKinds)
    if (Test(Kind))
      Letters.push_back(Kind.Letter);
  std::string Text;
  for (size_t K = 0; K < Letters.size(); ++K) {
    if (K > 0)
      Text += K + 1 == Letters.size() ? Last : ", ";
    Text += Letters[K];
  }
  return Text;
}

// The width of the field's cells, once the field has been checked.
int WidthOf(const TNewField &Field) { return Field.Length ? *Field.Length : FindFieldKind(Field.Type)->FixedWidth; }

} // namespace

void CheckNewField(const TNewField &Field) {
  if (!ValidName(Field.Name))
    RaiseDBaseError("a name is 1 to 10 ASCII letters, digits or '_', starting with a letter");
  const TFieldKindRow *Kind = FindFieldKind(Field.Type);
  if (!Kind)
    RaiseDBaseError("the type is one of " + KindLetters([](const TFieldKindRow &) { return true; }, ", "));
  const int Fixed = Kind->FixedWidth;
  if (!Field.Length) {
    if (!Fixed)
      RaiseDBaseError(std::string("type ") + Field.Type + " needs a length");
  } else if (*Field.Length < 1 || *Field.Length > MaxCellLength) {
    RaiseDBaseError("the length is a number from 1 to " + std::to_string(MaxCellLength));
  }
  const int Length = WidthOf(Field);
  if (Fixed && Length != Fixed)
    RaiseDBaseError(std::string("a field of type ") + Field.Type + " has the length " + std::to_string(Fixed));
  if (Field.Decimals < 0 || Field.Decimals > MaxDecimals)
    RaiseDBaseError("the decimals are a number from 0 to " + std::to_string(MaxDecimals));
  if (Field.Decimals != 0 && !Kind->HasDecimals)
    RaiseDBaseError("only " + KindLetters([](const TFieldKindRow &K) { return K.HasDecimals; }, " and ") +
                    " fields have decimals");
  // Room for at least one digit and the point.
  if (Field.Decimals != 0 && Field.Decimals > Length - 2)
    RaiseDBaseError(std::to_string(Field.Decimals) + " decimals need a length of at least " +
                    std::to_string(Field.Decimals + 2));
}

void TNewTable::AddField(const TNewField &Field) {
  try {
    CheckNewField(Field);
  } catch (const TDBaseException &E) {
    RaiseDBaseError("field '" + Field.Name + "': " + E.Message());
  }
  for (const TPlacedField &Other : FFields)
    if (strcasecmp(Other.Name.c_str(), Field.Name.c_str()) == 0)
      RaiseDBaseError("field '" + Field.Name + "' is named twice");
  FFields.push_back({Field.Name, Field.Type, static_cast<uint8_t>(WidthOf(Field)), static_cast<uint8_t>(Field.Decimals)});
}

std::string TNewTable::Image() const {
  if (static_cast<int>(FFields.size()) > MaxFieldCount)
    RaiseDBaseError("a table holds at most " + std::to_string(MaxFieldCount) + " fields");
  int RecordLength = 1; // the deletion flag
  for (const TPlacedField &F : FFields)
    RecordLength += F.Length;
  if (RecordLength > MaxRecordLength)
    RaiseDBaseError("the record length " + std::to_string(RecordLength) + " exceeds " +
                    std::to_string(MaxRecordLength));

  TDbfHeader Header;
  const TLocalDateTime Today = Now();
  Header.Bytes[DbfFormat::OffVersion] = DbfFormat::Version3;
  Header.StampDate(Today.Year, Today.Month, Today.Day);
  Header.SetRecordCount(0);
  const size_t HeaderLength = DbfFormat::HeaderSize + FFields.size() * DbfFormat::DescriptorSize + 1;
  WriteLE16(&Header.Bytes[DbfFormat::OffHeaderLength], static_cast<uint16_t>(HeaderLength));
  WriteLE16(&Header.Bytes[DbfFormat::OffRecordLength], static_cast<uint16_t>(RecordLength));
  Header.Bytes[DbfFormat::OffLanguage] = FLanguageByte;

  std::string Image(reinterpret_cast<const char *>(Header.Bytes.data()), Header.Bytes.size());
  for (const TPlacedField &F : FFields) {
    TDbfFieldDesc D;
    std::memcpy(D.Bytes.data(), F.Name.data(), F.Name.size());
    D.Bytes[DbfFormat::OffType] = static_cast<uint8_t>(F.Type);
    D.Bytes[DbfFormat::OffLength] = F.Length;
    D.Bytes[DbfFormat::OffDecimals] = F.Decimals;
    Image.append(reinterpret_cast<const char *>(D.Bytes.data()), D.Bytes.size());
  }
  Image += static_cast<char>(DbfFormat::Terminator);
  Image += static_cast<char>(DbfFormat::EndOfFileMark);
  return Image;
}
