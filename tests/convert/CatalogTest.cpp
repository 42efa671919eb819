// The catalogue that kolvena-convert reads from a table: the categories in
// the order of their first record, and in each the units the window lists
// with old units shown or hidden. The same records give the same catalogue
// whether the table's text is Windows-1250 or a DOS code page, and whether
// OLD is a logical field or a text one.
#include "dbf/DBFTable.h"
#include "dbf/Translation.h"
#include "rtl/CodePage1250.h"
#include "tests/support/DbfImage.h"
#include "tools/convert/UnitCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TVariant {
  const char *Name;
  TDbfLanguage Language;
  char OldType;
  const char *BlankOld; // what a unit that says nothing about being old holds
};

// Group_C, Group_E, Name_C, Name_E, Units, OLD, and the deletion flag.
struct TFixtureRecord {
  std::vector<std::string> Cells;
  char Flag = ' ';
};

const std::vector<TFixtureRecord> Records = {
    {{"Délka", "Length", "metr", "metre", "m", "F"}},
    {{"Délka", "Length", "stopa", "foot", "ft", "T"}},
    // The same name in other letters: listed only while old units are
    // hidden, where it is the first current one.
    {{"Délka", "Length", "STOPA", "foot (new)", "ft", "F"}},
    // Neither the first of its name nor the first current one.
    {{"Délka", "Length", "Stopa", "foot (older)", "ft", "T"}},
    {{"Délka", "Length", "loket", "ell", "lk", "F"}, '*'},
    // Its category in other letters: the window's category, but not listed.
    {{"délka", "length", "palec", "inch", "in", "F"}},
    // Names are per category.
    {{"Hmotnost", "Mass", "metr", "metre", "m", "F"}},
    {{"Délka", "Length", "metr", "metre (again)", "m", "F"}},
    {{"Délka", "Length", "sáh", "fathom", "sáh", "T"}},
    {{"Hmotnost", "Mass", "Kilogram", "kilogram", "kg", ""}},
};

// The table's bytes: the texts in the variant's character set.
std::string TableBytes(const TVariant &V) {
  TestDbf::Image I;
  I.Language = LanguageByte(V.Language);
  I.Fields = {{"Group_C", 'C', 20}, {"Group_E", 'C', 20}, {"Name_C", 'C', 20},
              {"Name_E", 'C', 20},  {"Units", 'C', 8},    {"OLD", V.OldType, 1}};
  for (const TFixtureRecord &R : Records) {
    std::vector<std::string> Cells;
    for (const std::string &Text : R.Cells) {
      std::string Cell = W1250(Text);
      TranslateBetween(Cell.c_str(), Cell.data(), lngAnsi, V.Language);
      Cells.push_back(Cell);
    }
    if (Cells[5].empty())
      Cells[5] = V.BlankOld;
    I.Records.push_back(TestDbf::Record(I, Cells, R.Flag));
  }
  return I.Bytes();
}

std::vector<std::string> Described(const TUnitCatalog &Catalog) {
  std::vector<std::string> Lines;
  for (const TCatalogCategory &C : Catalog.Categories()) {
    Lines.push_back(Win1250ToUtf8(C.NameCs) + "/" + Win1250ToUtf8(C.NameEn) + ":");
    for (const int I : C.Units) {
      const TCatalogUnit &U = Catalog.Units()[static_cast<size_t>(I)];
      EXPECT_EQ(&Catalog.Categories()[static_cast<size_t>(U.Category)], &C);
      Lines.push_back("  " + std::to_string(U.RecNo) + " " + Win1250ToUtf8(U.Symbol) + " " +
                      Win1250ToUtf8(U.NameCs) + " / " + Win1250ToUtf8(U.NameEn) + (U.Old ? " old" : "") +
                      (U.ListedWithOldShown ? " shown" : "") + (U.ListedWithOldHidden ? " hidden" : ""));
    }
  }
  return Lines;
}

TEST(ConvertCatalog, ListsTheUnitsTheWindowListsInEveryCharacterSetAndFieldKind) {
  const std::vector<std::string> Expected = {
      "Délka/Length:",
      "  1 m metr / metre shown hidden",
      "  2 ft stopa / foot old shown",
      "  3 ft STOPA / foot (new) hidden",
      "  9 sáh sáh / fathom old shown",
      "Hmotnost/Mass:",
      "  7 m metr / metre shown hidden",
      "  10 kg Kilogram / kilogram shown hidden",
  };
  const TVariant Variants[] = {
      {"Windows-1250, OLD logical", lngAnsi, 'L', " "},
      {"code page 852, OLD logical", lngDBaseCSY852, 'L', " "},
      {"Windows-1250, OLD as text", lngAnsi, 'C', "F"},
      {"code page 867, OLD as text", lngDBaseCSY867, 'C', "F"},
  };
  for (const TVariant &V : Variants) {
    SCOPED_TRACE(V.Name);
    TestDbf::TempFile File;
    File.Write(TableBytes(V));
    TDBFTable Table;
    Table.SetFileName(File.Path());
    Table.SetReadOnly(true);
    Table.Open();
    TUnitCatalog Catalog;
    Catalog.Load(Table);
    EXPECT_EQ(Described(Catalog), Expected);
    // Loading again starts afresh, and the names are found.
    Catalog.Load(Table);
    EXPECT_EQ(Described(Catalog), Expected);
    EXPECT_EQ(Catalog.ExactMatches(W1250("sáh")), std::vector<int>{4});
    EXPECT_EQ(Catalog.FoldedMatches("SAH"), std::vector<int>{4});
  }
}

} // namespace
