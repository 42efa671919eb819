// The twins of a side kept in step: a selection in any of the three visible
// lists of a side (by mouse or keyboard) reaches the side's other lists and
// its hidden record-number list, loads that unit and recomputes; the other
// side stays as it was.
#include "tests/app/KolvenaSession.h"

#include <QListWidget>
#include <QTest>

using namespace KolvenaTest;
using ::testing::ElementsAre;

namespace {

// Twenty lengths, more than a list shows at once; the Czech names start
// with different letters than the English ones.
std::vector<Unit> ManyLengths() {
  const char *Names[][3] = {
      {"metr", "metre", "1"},          {"sáh", "fathom", "1.8288"},     {"stopa", "foot", "0.3048"},
      {"palec", "inch", "0.0254"},     {"míle", "mile", "1609.344"},    {"yard", "yard", "0.9144"},
      {"loket", "ell", "0.5914"},      {"píď", "span", "0.2"},          {"čárka", "tick", "0.001"},
      {"kilometr", "kilometre", "1000"}, {"decimetr", "decimetre", "0.1"}, {"centimetr", "centimetre", "0.01"},
      {"milimetr", "millimetre", "0.001"}, {"mikrometr", "micrometre", "1e-6"}, {"nanometr", "nanometre", "1e-9"},
      {"sekce", "section", "5"},       {"řetěz", "chain", "20.1168"},   {"furlong", "furlong", "201.168"},
      {"liga", "league", "4828.032"},  {"ženevský sáh", "Geneva fathom", "1.95"}};
  std::vector<Unit> Units;
  int I = 0;
  for (const auto &N : Names)
    Units.push_back(Unit("Délka", "Length", N[0], N[1], "s" + std::to_string(++I), N[2]));
  Units.push_back(Unit("Hmotnost", "Mass", "gram", "gram", "g", "0.001"));
  return Units;
}

struct Side {
  TListBox *Czech, *English, *Symbols, *RecNos;
  int32_t *RecNo;
  TLabel *Symbol;
};

Side LeftSide(TForm1 &F) { return {F.ListBox1CZ, F.ListBox1EN, F.ListBox2, F.ListBox1, &F.RecNoLeft, F.LUnitsLeft}; }
Side RightSide(TForm1 &F) {
  return {F.ListBox3CZ, F.ListBox3EN, F.ListBox4, F.ListBox3, &F.RecNoRight, F.LUnitsRight};
}

void ExpectSideOn(const Side &S, int Index) {
  for (const TListBox *L : {S.Czech, S.English, S.Symbols, S.RecNos})
    EXPECT_EQ(L->ItemIndex(), Index) << L->Name();
  EXPECT_EQ(*S.RecNo, Index + 1);
  EXPECT_EQ(S.Symbol->Caption(), "s" + std::to_string(Index + 1));
}

} // namespace

TEST(LinkedSelection, AClickInAnyVisibleListOfASideBringsItsTwinsAlongAndLeavesTheOtherSide) {
  Session::Options O;
  O.Units = ManyLengths();
  Session S(O);
  TForm1 &F = *Form1;
  struct Case {
    const char *Name;
    bool Left;
    TListBox *(*Used)(const Side &);
  };
  const Case Cases[] = {
      {"ListBox1CZ", true, [](const Side &S) { return S.Czech; }},
      {"ListBox1EN", true, [](const Side &S) { return S.English; }},
      {"ListBox2", true, [](const Side &S) { return S.Symbols; }},
      {"ListBox3CZ", false, [](const Side &S) { return S.Czech; }},
      {"ListBox3EN", false, [](const Side &S) { return S.English; }},
      {"ListBox4", false, [](const Side &S) { return S.Symbols; }},
  };
  int Entry = 2;
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    const Side Used = C.Left ? LeftSide(F) : RightSide(F);
    const Side Other = C.Left ? RightSide(F) : LeftSide(F);
    const int OtherIndex = Other.Czech->ItemIndex();
    const int OtherTop = Other.Czech->TopIndex();
    const std::string OtherSymbol = Other.Symbol->Caption();
    // The user scrolls the list, then clicks an entry in view.
    Entry += 2;
    C.Used(Used)->SetTopIndex(Entry - 3);
    C.Used(Used)->ClickItem(Entry);
    ExpectSideOn(Used, Entry);
    const int Top = C.Used(Used)->TopIndex();
    EXPECT_GT(Top, 0);
    for (const TListBox *L : {Used.Czech, Used.English, Used.Symbols})
      EXPECT_EQ(L->TopIndex(), Top) << L->Name();
    EXPECT_EQ(Other.Czech->ItemIndex(), OtherIndex);
    EXPECT_EQ(Other.English->ItemIndex(), OtherIndex);
    EXPECT_EQ(Other.Czech->TopIndex(), OtherTop);
    EXPECT_EQ(Other.Symbol->Caption(), OtherSymbol);
  }
  // The left side ended on entry 8 and the right on entry 14: 0.001 m in
  // nanometres.
  EXPECT_EQ(Utf8(F.ListBox1CZ->Items()[F.ListBox1CZ->ItemIndex()]), "čárka");
  EXPECT_EQ(F.ListBox3EN->Items()[F.ListBox3EN->ItemIndex()], "nanometre");
  EXPECT_EQ(F.EOutputRight->Text(), "1000000");
  EXPECT_TRUE(S.Seen.Messages.empty());
}

TEST(LinkedSelection, ScrollingAloneMovesOneListAndItsTwinsFollowAtTheNextSelection) {
  Session::Options O;
  O.Units = ManyLengths();
  Session S(O);
  TForm1 &F = *Form1;
  F.ListBox2->SetTopIndex(6); // the scroll bar: no event
  EXPECT_EQ(F.ListBox1CZ->TopIndex(), 0);
  EXPECT_EQ(F.RecNoLeft, 1);
  F.ListBox2->ClickItem(7);
  EXPECT_EQ(F.ListBox1CZ->TopIndex(), 6);
  EXPECT_EQ(F.ListBox1EN->TopIndex(), 6);
  ExpectSideOn(LeftSide(F), 7);
}

TEST(LinkedSelection, KeysMoveTheSelectionLikeClicksAndALetterAgainMovesOn) {
  Session::Options O;
  O.Units = ManyLengths();
  Session S(O);
  TForm1 &F = *Form1;
  F.ListBox3CZ->KeyDown(VK_DOWN);
  ExpectSideOn(RightSide(F), 1);
  EXPECT_EQ(F.EOutputRight->Text(), "0.546806649168854"); // 1 m in fathoms
  F.ListBox3CZ->KeyPress('s'); // the next entry after "sáh" starting with s
  ExpectSideOn(RightSide(F), 2);
  F.ListBox3CZ->KeyPress('s');
  ExpectSideOn(RightSide(F), 15); // "sekce"
  F.ListBox3CZ->KeyPress('S');
  ExpectSideOn(RightSide(F), 1); // wrapped round to "sáh"
  F.ListBox1EN->KeyDown(VK_END);
  ExpectSideOn(LeftSide(F), 19);
  ExpectSideOn(RightSide(F), 1);
  F.ListBox4->KeyDown(VK_HOME);
  ExpectSideOn(RightSide(F), 0);
  EXPECT_EQ(F.EOutputRight->Text(), "1.95");
}

TEST(LinkedSelection, AfterALanguageSwitchTheNewlyVisibleListShowsTheSameSelection) {
  Session::Options O;
  O.Units = ManyLengths();
  Session S(O);
  TForm1 &F = *Form1;
  F.ListBox1CZ->ClickItem(9);
  F.RadioButton2->Click();
  ASSERT_TRUE(F.ListBox1EN->Visible());
  EXPECT_EQ(F.ListBox1EN->Items()[F.ListBox1EN->ItemIndex()], "kilometre");
  EXPECT_EQ(F.ListBox3EN->ItemIndex(), 0);
}

TEST(LinkedSelection, ARealMouseClickAndKeyPressOnTheWidgetsReachTheHandlers) {
  Session::Options O;
  O.Units = ManyLengths();
  Session S(O);
  TForm1 &F = *Form1;
  F.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(F.Widget()));
  auto *List = qobject_cast<QListWidget *>(F.ListBox3CZ->Widget());
  ASSERT_NE(List, nullptr);
  QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(List->item(5)).center());
  ExpectSideOn(RightSide(F), 5);
  EXPECT_EQ(F.EOutputRight->Text(), "1.09361329833771");
  QTest::keyClick(List, Qt::Key_Down);
  ExpectSideOn(RightSide(F), 6);
  // A Czech letter typed on the keyboard selects the next entry with it.
  QTest::sendKeyEvent(QTest::Click, List, Qt::Key_unknown, QString::fromUtf8("ž"), {});
  ExpectSideOn(RightSide(F), 19);
  ExpectSideOn(LeftSide(F), 0);
  // Choosing a category in the box by keyboard refills both sides.
  auto *Box = F.ComboBox1CZ->Widget();
  QTest::keyClick(Box, Qt::Key_Down);
  EXPECT_EQ(F.ComboBox1CZ->ItemIndex(), 1);
  EXPECT_EQ(F.ComboBox1EN->ItemIndex(), 1);
  EXPECT_THAT(Entries(F.ListBox1CZ->Items()), ElementsAre("gram"));
  EXPECT_THAT(Entries(F.ListBox3CZ->Items()), ElementsAre("gram"));
  EXPECT_EQ(F.RecNoRight, 21);
}
