#include "tools/convert/UnitCatalog.h"

#include "dbf/TableScan.h"
#include "dbf/Translation.h"
#include "rtl/TextCase.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <unordered_map>

namespace {

enum TTextColumn { colGroupC, colGroupE, colNameC, colNameE, colSymbol, TextCount };
const char *const TextColumns[TextCount] = {"Group_C", "Group_E", "Name_C", "Name_E", "Units"};

// The catalogue's columns read from the records' bytes, the way the table's
// fields read them: a text cell up to its first zero byte without trailing
// blanks, translated to Windows-1250; a logical cell by its decoder. Only
// for fields that read their whole cell as it is (see Plain()); the fields
// are found by name, so a missing one is the table's own error.
class TRawColumns {
public:
  explicit TRawColumns(TDBFTable &Table)
      : FTranslation(TranslationTable(Table.Language(), lngAnsi)), FPlain(true) {
    for (size_t I = 0; I < TextCount; ++I) {
      const TField *F = Table.FieldByName(TextColumns[I]);
      const auto *Text = dynamic_cast<const TStringField *>(F);
      FPlain = FPlain && Text && Text->Transliterate() && Locate(Table, *F, FText[I]) &&
               FText[I].Layout.Type == ftString && F->Size() == FText[I].Layout.Length;
    }
    const TField *Old = Table.FieldByName("OLD");
    FPlain = FPlain && dynamic_cast<const TBooleanField *>(Old) && Locate(Table, *Old, FOld) &&
             FOld.Layout.Type == ftBoolean;
    for (size_t B = 0; B < FTranslation.size(); ++B)
      FIdentity = FIdentity && FTranslation[B] == B;
  }

  // Whether every column can be read so.
  bool Plain() const { return FPlain; }

  // One record's values, read as they are asked for; the texts are views
  // of the record or of space kept here, valid until that column is read
  // again.
  class TRecord {
  public:
    TRecord(TRawColumns &Columns, const char *Bytes, int32_t N) : C(Columns), FBytes(Bytes), FRecNo(N) {}
    int32_t RecNo() const { return FRecNo; }
    std::string_view Text(TTextColumn I) const { return C.TextOf(FBytes, I); }
    bool Old() const {
      uint16_t Truth = 0;
      return DecodeCell(C.FOld.Layout, ftBoolean, FBytes + C.FOld.Offset, 0, &Truth) && Truth != 0;
    }

  private:
    TRawColumns &C;
    const char *FBytes;
    int32_t FRecNo;
  };

private:
  struct TColumn {
    TCellLayout Layout{};
    uint32_t Offset = 0;
  };

  static bool Locate(TDBFTable &Table, const TField &Field, TColumn &Column) {
    if (Field.FieldNo() < 1)
      return false;
    const TDbfFieldDesc &Desc = Table.FieldDesc(Field.FieldNo() - 1);
    Column = {MakeCellLayout(Desc.Type(), Desc.Length(), Desc.Decimals()), Desc.Offset()};
    return true;
  }

  std::string_view TextOf(const char *Record, TTextColumn I) {
    const std::string_view Text = CellTextView(FText[I].Layout, Record + FText[I].Offset);
    if (FIdentity)
      return Text;
    std::string &Into = FTranslated[I];
    Into.resize(Text.size());
    for (size_t K = 0; K < Text.size(); ++K)
      Into[K] = static_cast<char>(FTranslation[static_cast<unsigned char>(Text[K])]);
    return Into;
  }

  const std::array<unsigned char, 256> &FTranslation;
  bool FPlain;
  bool FIdentity = true;
  TColumn FText[TextCount];
  TColumn FOld;
  std::string FTranslated[TextCount];
};

// One record through the table's fields, for fields of other kinds; the
// cursor stands on it.
class TFieldRecord {
public:
  explicit TFieldRecord(TDBFTable &Table) : FTable(Table), FOld(Table.FieldByName("OLD")) {
    for (size_t I = 0; I < TextCount; ++I)
      FFields[I] = Table.FieldByName(TextColumns[I]);
  }
  int32_t RecNo() const { return FTable.RecNo(); }
  std::string_view Text(TTextColumn I) const { return FTexts[I] = FFields[I]->AsString(); }
  bool Old() const { return FOld->AsBoolean(); }

private:
  TDBFTable &FTable;
  TField *FFields[TextCount];
  TField *FOld;
  mutable std::string FTexts[TextCount];
};

// The Czech names (ignoring letter case) of each category met so far, and
// whether a current unit bears one: an open-addressed table of the first
// unit of each name (an index into the catalogue's units).
class TNamesMet {
public:
  TNamesMet(const std::vector<TCatalogUnit> &Units, size_t Expected)
      : FUnits(Units), FSlots(std::bit_ceil(2 * Expected + 2)) {}

  struct TName {
    int FirstUnit = -1; // none: a name not met yet
    bool Current = false;
  };

  // The name's entry; a new one is for the unit about to be added, which
  // the caller then sets as its first unit.
  TName &Of(int Category, std::string_view Name) {
    if (2 * (FCount + 1) > FSlots.size())
      Grow();
    TName &Entry = FSlots[SlotOf(Category, Name)];
    FCount += Entry.FirstUnit < 0;
    return Entry;
  }

private:
  // Any mark of the text in lower case serves: the length and the end
  // letters set most names of a category apart, and equality is decided by
  // comparing.
  static size_t HashOf(int Category, std::string_view Name) {
    uint64_t H = static_cast<uint64_t>(Category) << 40 | static_cast<uint64_t>(Name.size()) << 16;
    if (!Name.empty())
      H |= static_cast<uint64_t>(static_cast<unsigned char>(LowerCase1250(Name.front()))) << 8 |
           static_cast<unsigned char>(LowerCase1250(Name.back()));
    return static_cast<size_t>((H * 0x9E3779B97F4A7C15ull) >> 32);
  }

  size_t SlotOf(int Category, std::string_view Name) const {
    const size_t Mask = FSlots.size() - 1;
    for (size_t S = HashOf(Category, Name) & Mask;; S = (S + 1) & Mask) {
      const int U = FSlots[S].FirstUnit;
      if (U < 0)
        return S;
      const TCatalogUnit &Unit = FUnits[static_cast<size_t>(U)];
      if (Unit.Category == Category && AnsiSameText(Unit.NameCs, Name))
        return S;
    }
  }

  void Grow() {
    std::vector<TName> Old(2 * FSlots.size());
    Old.swap(FSlots);
    for (const TName &N : Old)
      if (N.FirstUnit >= 0) {
        const TCatalogUnit &Unit = FUnits[static_cast<size_t>(N.FirstUnit)];
        FSlots[SlotOf(Unit.Category, Unit.NameCs)] = N;
      }
  }

  const std::vector<TCatalogUnit> &FUnits;
  std::vector<TName> FSlots; // a power of two of them, at most half used
  size_t FCount = 0;
};

// Text blocks hold this much, or one text that is longer.
constexpr size_t TextBlockSize = 16384;

} // namespace

std::string_view TUnitCatalog::Kept(std::string_view Text) {
  if (Text.size() > FBlockLeft) {
    const size_t Size = std::max(Text.size(), TextBlockSize);
    FTextBlocks.push_back(std::make_unique_for_overwrite<char[]>(Size));
    FBlockNext = FTextBlocks.back().get();
    FBlockLeft = Size;
  }
  char *const At = FBlockNext;
  std::copy(Text.begin(), Text.end(), At);
  FBlockNext += Text.size();
  FBlockLeft -= Text.size();
  return {At, Text.size()};
}

void TUnitCatalog::Load(TDBFTable &Table) {
  FCategories.clear();
  FUnits.clear();
  FExact.Clear();
  FFolded.Clear();
  FTextBlocks.clear();
  FBlockLeft = 0;
  const size_t Records = static_cast<size_t>(std::max(Table.RecordCount(), 0));
  FUnits.reserve(Records);
  // Categories by their Czech text ignoring letter case, as the window's
  // category box finds them; records of one category mostly follow each
  // other, so the last one is tried first.
  std::unordered_map<std::string, int> CategoryIndex;
  TNamesMet Names(FUnits, Records);
  int Last = -1;
  const auto Add = [&](const auto &R) {
    const std::string_view Category = R.Text(colGroupC);
    if (Last < 0 || !AnsiSameText(Category, FCategories[static_cast<size_t>(Last)].NameCs)) {
      const auto [It, New] = CategoryIndex.try_emplace(AnsiLowerCase(Category), static_cast<int>(FCategories.size()));
      if (New)
        FCategories.push_back({std::string(Category), std::string(R.Text(colGroupE)), {}});
      Last = It->second;
    }
    TCatalogCategory &C = FCategories[static_cast<size_t>(Last)];
    if (Category != C.NameCs)
      return; // the window never lists it
    const std::string_view NameCs = R.Text(colNameC);
    TCatalogUnit U;
    U.RecNo = R.RecNo();
    U.Category = Last;
    U.Old = R.Old();
    // The window lists the first unit of a name, and while old units are
    // hidden, the first current one.
    TNamesMet::TName &Name = Names.Of(Last, NameCs);
    U.ListedWithOldShown = Name.FirstUnit < 0;
    U.ListedWithOldHidden = !U.Old && !Name.Current;
    if (!U.ListedWithOldShown && !U.ListedWithOldHidden)
      return;
    const int Index = static_cast<int>(FUnits.size());
    if (U.ListedWithOldShown)
      Name.FirstUnit = Index;
    Name.Current = Name.Current || !U.Old;
    U.NameCs = Kept(NameCs);
    U.NameEn = Kept(R.Text(colNameE));
    U.Symbol = Kept(R.Text(colSymbol));
    C.Units.push_back(Index);
    FUnits.push_back(U);
  };

  TRawColumns Columns(Table);
  if (Columns.Plain() && !Table.Filtered()) {
    // Straight from the records' bytes, read in blocks: the table's own
    // walk, without a field call per cell.
    const TTableScan Scan(Table);
    for (int32_t N = 1; N < INT32_MAX; ++N) {
      const char *Record = Scan.Record(N);
      if (!Record)
        break;
      if (!Table.HideDeleted() || Record[0] != DbfFormat::DeletedFlag)
        Add(TRawColumns::TRecord(Columns, Record, N));
    }
    return;
  }
  TFieldRecord Record(Table);
  const TTableScan Scan(Table);
  for (Table.First(); !Table.Eof(); Table.Next())
    Add(Record);
}

bool TUnitCatalog::SameUnit(const TCatalogUnit &A, const TCatalogUnit &B) {
  return A.Symbol == B.Symbol && A.NameCs == B.NameCs && A.NameEn == B.NameEn;
}
