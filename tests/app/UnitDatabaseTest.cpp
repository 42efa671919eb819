// The window over the unit database the build makes (bin/Zirudizi.dbf):
// conversions the user checks by heart.
#include "tests/app/BuiltTableSession.h"

using namespace KolvenaTest;

namespace {

void ChooseCategory(TForm1 &F, const char *Czech) {
  const int Index = F.ComboBox1CZ->Items().IndexOf(Win1250(Czech));
  ASSERT_GE(Index, 0) << Czech;
  F.ComboBox1CZ->SelectItem(Index);
}

// Clicks the unit with this Czech name in a name list.
void ChooseUnit(TListBox *Names, const char *Czech) {
  const int Index = Names->Items().IndexOf(Win1250(Czech));
  ASSERT_GE(Index, 0) << Czech;
  Names->ClickItem(Index);
}

} // namespace

TEST(UnitDatabase, DegreesCelsiusAndFahrenheitConvertToTheirRoundFiguresBothWays) {
  if (!std::filesystem::exists(BuiltTable))
    GTEST_SKIP() << "this build makes no unit database";
  BuiltSession B;
  TForm1 &F = *Form1;
  ChooseCategory(F, "Teplota");
  const struct {
    const char *From, *To, *Input, *Normal;
  } Cases[] = {
      {"stupeň Celsia", "stupeň Fahrenheita", "-40", "-40"},
      {"stupeň Celsia", "stupeň Fahrenheita", "0", "32"},
      {"stupeň Celsia", "stupeň Fahrenheita", "37", "98.6"},
      {"stupeň Celsia", "stupeň Fahrenheita", "100", "212"},
      {"stupeň Fahrenheita", "stupeň Celsia", "-40", "-40"},
      {"stupeň Fahrenheita", "stupeň Celsia", "32", "0"},
      {"stupeň Fahrenheita", "stupeň Celsia", "98.6", "37"},
      {"stupeň Fahrenheita", "stupeň Celsia", "212", "100"},
      {"kelvin", "stupeň Celsia", "0", "-273.15"},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(std::string(C.Input) + " " + C.From + " in " + C.To);
    ChooseUnit(F.ListBox1CZ, C.From);
    ChooseUnit(F.ListBox3CZ, C.To);
    F.EInputLeft->SetText(C.Input);
    EXPECT_EQ(Utf8(F.EOutputRight->Text()), C.Normal);
  }
  EXPECT_TRUE(B.S().Seen.Messages.empty());
}

TEST(UnitDatabase, ThePragueEllInViennaElls) {
  if (!std::filesystem::exists(BuiltTable))
    GTEST_SKIP() << "this build makes no unit database";
  BuiltSession B;
  TForm1 &F = *Form1;
  F.CheckBox1->Click(); // both ells are old units
  ChooseCategory(F, "Délka");
  ChooseUnit(F.ListBox1CZ, "loket český (pražský)");
  ChooseUnit(F.ListBox3CZ, "loket vídeňský");
  F.EInputLeft->SetText("1");
  // 0.5914 m / 0.777558 m
  EXPECT_EQ(Utf8(F.EOutputRight->Text()), "0.760586348542488");
  F.EInputLeft->SetText("777558");
  EXPECT_EQ(Utf8(F.EOutputRight->Text()), "591400");
  EXPECT_TRUE(B.S().Seen.Messages.empty());
}
