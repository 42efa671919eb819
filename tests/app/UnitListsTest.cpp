// The unit database as the window lists it: categories, the eight unit
// lists of a category, old units on request, and the unit loaded per side.
#include "tests/app/KolvenaSession.h"

#include "rtl/TextCase.h"

using namespace KolvenaTest;
using ::testing::ElementsAre;

TEST(UnitLists, CategoriesComeInRecordOrderMergedIgnoringCaseWithTheEnglishOfTheFirstRecord) {
  Session::Options O;
  O.Units = {Unit("Délka", "Length", "metr", "metre", "m"),
             Unit("Čas", "Time", "sekunda", "second", "s"),
             Unit("DÉLKA", "LENGTH", "stopa", "foot", "ft", "0.3048"), // the same category
             Unit("Čas", "Duration", "minuta", "minute", "min", "60"),  // its first English name wins
             Unit("čAS", "Time", "hodina", "hour", "h", "3600"),
             Unit("Doba", "Time", "den", "day", "d", "86400")}; // another category, the same English
  Session S(O);
  TForm1 &F = *Form1;
  EXPECT_THAT(Entries(F.ComboBox1CZ->Items()), ElementsAre("Délka", "Čas", "Doba"));
  EXPECT_THAT(Entries(F.ComboBox1EN->Items()), ElementsAre("Length", "Time", "Time"));
  // The list takes the category's exact text: "DÉLKA" is never listed.
  EXPECT_THAT(Entries(F.ListBox1CZ->Items()), ElementsAre("metr"));

  // Two equal English texts: the position decides, not the text.
  F.RadioButton2->Click();
  F.ComboBox1EN->SelectItem(2);
  EXPECT_EQ(F.ComboBox1CZ->ItemIndex(), 2);
  EXPECT_THAT(Entries(F.ListBox1EN->Items()), ElementsAre("day"));
  F.ComboBox1EN->SelectItem(1);
  EXPECT_EQ(F.ComboBox1CZ->ItemIndex(), 1);
  EXPECT_THAT(Entries(F.ListBox1EN->Items()), ElementsAre("second", "minute"));
  EXPECT_THAT(Entries(F.ListBox2->Items()), ElementsAre("s", "min"));
  EXPECT_TRUE(S.Seen.Messages.empty());
}

TEST(UnitLists, TheFirstUnitOfANameWinsIgnoringCaseAndDeletedOldAndMismatchedRecordsStayOut) {
  Session::Options O;
  Unit Deleted("Délka", "Length", "sáh", "fathom", "sáh", "1.7");
  Deleted.Deleted = true;
  Unit Blank("Délka", "Length", "yard", "yard", "yd", "0.9144");
  Blank.OldCell = " "; // a blank logical cell is not old
  O.Units = {Unit("Délka", "Length", "čárka", "tick", "ck", "0.001"),
             Deleted,
             Unit("Délka", "Length", "ČÁRKA", "TICK", "CK", "7"), // a duplicate ignoring Czech case
             Unit("Délka", "Length", "palec", "inch", "in", "0.0254"),
             Unit("Délka", "Length", "coul", "inch", "\"", "0.0254"), // the same English name
             Unit("Délka", "Length", "míle", "mile", "mi", "1609.344", "0", true),
             Blank,
             Unit("Hmotnost", "Mass", "palec", "thumb", "th", "5")}; // another category
  Session S(O);
  TForm1 &F = *Form1;
  EXPECT_EQ(F.UnitCount, 8); // deleted records count
  EXPECT_THAT(Entries(F.ListBox1CZ->Items()), ElementsAre("čárka", "palec", "coul", "yard"));
  EXPECT_THAT(Entries(F.ListBox1EN->Items()), ElementsAre("tick", "inch", "inch", "yard"));
  EXPECT_THAT(Entries(F.ListBox2->Items()), ElementsAre("ck", "in", "\"", "yd"));
  EXPECT_THAT(Entries(F.ListBox1->Items()), ElementsAre("1", "4", "5", "7"));
  EXPECT_EQ(Entries(F.ListBox3->Items()), Entries(F.ListBox1->Items()));
  EXPECT_EQ(Entries(F.ListBox3CZ->Items()), Entries(F.ListBox1CZ->Items()));

  // Old units shown: inserted in record order, both sides back on their
  // first unit.
  F.ListBox1CZ->ClickItem(2);
  F.ListBox3CZ->ClickItem(3);
  F.CheckBox1->Click();
  EXPECT_THAT(Entries(F.ListBox1CZ->Items()), ElementsAre("čárka", "palec", "coul", "míle", "yard"));
  EXPECT_THAT(Entries(F.ListBox3->Items()), ElementsAre("1", "4", "5", "6", "7"));
  EXPECT_EQ(F.ListBox1CZ->ItemIndex(), 0);
  EXPECT_EQ(F.ListBox3CZ->ItemIndex(), 0);
  EXPECT_EQ(F.RecNoLeft, 1);
  EXPECT_EQ(F.RecNoRight, 1);
  EXPECT_EQ(F.EOutputRight->Text(), "1");
  F.ListBox3CZ->ClickItem(3);
  EXPECT_EQ(F.EOutputRight->Text(), "6.21371192237334E-7");
  F.CheckBox1->Click();
  EXPECT_THAT(Entries(F.ListBox1CZ->Items()), ElementsAre("čárka", "palec", "coul", "yard"));
  EXPECT_EQ(F.RecNoRight, 1);
  EXPECT_EQ(F.EOutputRight->Text(), "1");
  EXPECT_TRUE(S.Seen.Messages.empty());
}

// The fill asks the list's IndexOf whether it holds a name already; that
// look-up, answered from an index of small-letter forms, must give the first
// entry that the caseless comparison calls equal, for every byte. (The case
// pairs themselves are checked against Unicode in TextCase.)
TEST(UnitLists, TheListsLookUpFindsTheFirstEntryEqualIgnoringCase) {
  struct TPlainStrings final : TStrings {
    void Appended(int) override {}
    void Cleared() override {}
  } List;
  for (int A = 1; A < 256; ++A)
    List.Add(std::string(1, static_cast<char>(A)));
  for (int B = 0; B < 256; ++B) {
    const std::string Name(1, static_cast<char>(B));
    int First = -1;
    for (int I = 0; I < List.Count() && First < 0; ++I)
      if (AnsiSameText(List[I], Name))
        First = I;
    ASSERT_EQ(List.IndexOf(Name), First) << B;
    ASSERT_EQ(List.IndexOf(Name + "a"), -1) << B;
  }
}

TEST(UnitLists, LoadingAUnitFillsItsSideOnlyAndJoinsTheCzechCommentWithoutABlank) {
  Session::Options O;
  O.Units = {Unit("Délka", "Length", "metr", "metre", "m").Comment("Základní", "jednotka", "Base unit."),
             Unit("Délka", "Length", "stopa", "foot", "ft", "0.3048").Comment("Anglická ", "míra.", "Foot."),
             Unit("Délka", "Length", "palec", "inch", "in", "0.0254").Comment("Anglický", " palec.", "")};
  Session S(O);
  TForm1 &F = *Form1;
  EXPECT_EQ(Utf8(F.Memo1->Text()), "Základníjednotka");
  EXPECT_EQ(Utf8(F.Memo3->Text()), "Base unit.");
  F.ListBox3CZ->ClickItem(1);
  // The trailing blank of a text cell is not part of its value.
  EXPECT_EQ(Utf8(F.Memo2->Text()), "Anglickámíra.");
  EXPECT_EQ(Utf8(F.Memo4->Text()), "Foot.");
  EXPECT_EQ(F.LUnitsRight->Caption(), "ft");
  EXPECT_EQ(static_cast<double>(F.MultRight), 0.3048);
  EXPECT_EQ(F.RecNoRight, 2);
  EXPECT_EQ(F.EOutputRight->Text(), "3.28083989501312");
  F.ListBox3CZ->ClickItem(2);
  EXPECT_EQ(Utf8(F.Memo2->Text()), "Anglický palec.");
  EXPECT_EQ(F.Memo4->Text(), "");
  // The left side is untouched; the table is back on its first record.
  EXPECT_EQ(Utf8(F.Memo1->Text()), "Základníjednotka");
  EXPECT_EQ(F.LUnitsLeft->Caption(), "m");
  EXPECT_EQ(F.RecNoLeft, 1);
  EXPECT_EQ(F.TTabulkadat->RecNo(), 1);
}

TEST(UnitLists, AMissingCommentFieldFailsEveryLoadAtTheSameField) {
  Session::Options O;
  O.MissingField = "MEMO_E";
  Session S(O);
  TForm1 &F = *Form1;
  ASSERT_THAT(S.Seen.Messages, ElementsAre("TTabulkadat: Field 'Memo_e' not found."));
  // The lists were filled and the left unit loaded up to the failing field.
  EXPECT_EQ(F.ListBox1CZ->Count(), 4);
  EXPECT_EQ(F.LUnitsLeft->Caption(), "m");
  EXPECT_EQ(Utf8(F.Memo1->Text()), "Základní jednotka SI.");
  EXPECT_EQ(Utf8(F.LUnitsRight->Caption()), "-"); // the right unit never loaded
  F.ListBox1CZ->ClickItem(3);
  EXPECT_EQ(S.Seen.Messages.size(), 2u);
  EXPECT_EQ(S.Seen.Messages.back(), "TTabulkadat: Field 'Memo_e' not found.");
  EXPECT_EQ(F.LUnitsLeft->Caption(), "in");
  EXPECT_EQ(F.EOutputRight->Text(), ""); // no recalculation after the failure
}

TEST(UnitLists, DeletedRecordsAtTheEdgesOfTheWalkStayOut) {
  auto Deleted = [](Unit U) {
    U.Deleted = true;
    return U;
  };
  Session::Options O;
  O.Units = {Deleted(Unit("Čas", "Time", "den", "day", "d", "86400")), // a category of deleted records only
             Unit("Délka", "Length", "metr", "metre", "m"),
             Unit("Délka", "Length", "stopa", "foot", "ft", "0.3048"),
             Deleted(Unit("Délka", "Length", "palec", "inch", "in", "0.0254")),
             Deleted(Unit("Délka", "Length", "yard", "yard", "yd", "0.9144"))};
  Session S(O);
  TForm1 &F = *Form1;
  EXPECT_THAT(Entries(F.ComboBox1CZ->Items()), ElementsAre("Délka"));
  EXPECT_THAT(Entries(F.ListBox1CZ->Items()), ElementsAre("metr", "stopa"));
  EXPECT_THAT(Entries(F.ListBox3->Items()), ElementsAre("2", "3"));
  F.ListBox3CZ->ClickItem(1);
  EXPECT_EQ(F.RecNoRight, 3);
  EXPECT_EQ(F.EOutputRight->Text(), "3.28083989501312");
  EXPECT_TRUE(S.Seen.Messages.empty());
}
