// The language switch: every text of the window in Czech and in English,
// the menus, the twins shown, the hints, and the comments per side; a switch
// keeps selections, factors, outputs and the format.
#include "tests/app/KolvenaSession.h"

#include "toolkit/Hint.h"

#include <QMenuBar>

using namespace KolvenaTest;
using ::testing::ElementsAre;

namespace {

struct Texts {
  std::string Caption, Label1, Label2, Label3, Label4, Invalid, Comment1, Comment2, Group, Normal, Scientific,
      Rounded, Fraction, OldUnits, InputHint, OutputHint, NameHint, SymbolHint;
  std::vector<std::string> Menu;
};

Texts Read(TForm1 &F) {
  const bool Czech = F.RadioButton1->Checked();
  Texts T{Utf8(F.Caption()),
          Utf8(F.Label1->Caption()),
          Utf8(F.Label2->Caption()),
          Utf8(F.Label3->Caption()),
          Utf8(F.Label4->Caption()),
          Utf8(F.InvalidNumberText),
          Utf8(F.ZobrazMemo1->Caption()),
          Utf8(F.ZobrazMemo2->Caption()),
          Utf8(F.GroupBox1->Caption()),
          Utf8(F.RadioButton3->Caption()),
          Utf8(F.RadioButton4->Caption()),
          Utf8(F.RadioButton5->Caption()),
          Utf8(F.RadioButton6->Caption()),
          Utf8(F.CheckBox1->Caption()),
          Utf8(F.EInputLeft->Hint()),
          Utf8(F.EOutputRightRound->Hint()),
          Utf8((Czech ? F.ListBox3CZ : F.ListBox3EN)->Hint()),
          Utf8(F.ListBox4->Hint()),
          {}};
  for (int I = 0; I < F.Menu()->Count(); ++I)
    T.Menu.push_back(F.Menu()->Items(I)->Caption());
  for (TEdit *E : {F.EOutputRight, F.EOutputRightScient, F.EOutputRightFraction})
    EXPECT_EQ(E->Hint(), F.EOutputRightRound->Hint());
  EXPECT_EQ((Czech ? F.ListBox1CZ : F.ListBox1EN)->Hint(), (Czech ? F.ListBox3CZ : F.ListBox3EN)->Hint());
  EXPECT_EQ(F.ListBox2->Hint(), F.ListBox4->Hint());
  return T;
}

const char *const CzechTip =
    "\r\rPro rychlý výběr klikni do pole\ra stiskni počáteční písmeno.\rOpakovaný stisk vybere další položku.";
const char *const EnglishTip =
    "\r\rIn behalf of quick selection click to\rfield and press first character.\rRepeated press selected next item.";

void ExpectCzech(TForm1 &F) {
  const Texts T = Read(F);
  EXPECT_EQ(T.Caption, "Kolvena od Tervolanu");
  EXPECT_EQ(T.Label1, "Druh jednotek");
  EXPECT_EQ(T.Label2, "Převod z jednotky:");
  EXPECT_EQ(T.Label3, "Na jednotku:");
  EXPECT_EQ(T.Label4, "Jazyk/Language:");
  EXPECT_EQ(T.Invalid, "<Chybné číslo>");
  EXPECT_EQ(T.Comment1, "Zobrazit komentář jednotky");
  EXPECT_EQ(T.Comment2, T.Comment1);
  EXPECT_EQ(T.Group, "Formát zobrazení");
  EXPECT_EQ(T.Normal, "Normálně");
  EXPECT_EQ(T.Scientific, "Vědecky");
  EXPECT_EQ(T.Rounded, "Zaokrouhleně");
  EXPECT_EQ(T.Fraction, "Zlomek");
  EXPECT_EQ(T.OldUnits, "Zobrazovat staré jednotky");
  EXPECT_EQ(T.InputHint, "Vstupní velikost");
  EXPECT_EQ(T.OutputHint, "Výstupní velikost");
  EXPECT_EQ(T.NameHint, std::string("Název jednotky") + CzechTip);
  EXPECT_EQ(T.SymbolHint, std::string("Značka jednotky.") + CzechTip);
  EXPECT_THAT(T.Menu, ElementsAre("&Konec", "O progr&amu"));
  EXPECT_EQ(F.Menu(), F.MainMenuCz);
  EXPECT_TRUE(F.ComboBox1CZ->Visible() && F.ListBox1CZ->Visible() && F.ListBox3CZ->Visible());
  EXPECT_FALSE(F.ComboBox1EN->Visible() || F.ListBox1EN->Visible() || F.ListBox3EN->Visible());
}

void ExpectEnglish(TForm1 &F) {
  const Texts T = Read(F);
  EXPECT_EQ(T.Caption, "Kolvena by Tervolan");
  EXPECT_EQ(T.Label1, "Category units");
  EXPECT_EQ(T.Label2, "Convert from unit:");
  EXPECT_EQ(T.Label3, "To unit:");
  EXPECT_EQ(T.Label4, "Jazyk/Language:");
  EXPECT_EQ(T.Invalid, "<Invalid number>");
  EXPECT_EQ(T.Comment1, "Show comment units");
  EXPECT_EQ(T.Comment2, T.Comment1);
  EXPECT_EQ(T.Group, "Format indication");
  EXPECT_EQ(T.Normal, "Normal");
  EXPECT_EQ(T.Scientific, "Scientific");
  EXPECT_EQ(T.Rounded, "Rounded");
  EXPECT_EQ(T.Fraction, "Fraction");
  EXPECT_EQ(T.OldUnits, "Show old units");
  EXPECT_EQ(T.InputHint, "Input size");
  EXPECT_EQ(T.OutputHint, "Output size");
  EXPECT_EQ(T.NameHint, std::string("Name unit") + EnglishTip);
  EXPECT_EQ(T.SymbolHint, std::string("Symbol unit") + EnglishTip);
  EXPECT_THAT(T.Menu, ElementsAre("E&xit", "&About"));
  EXPECT_EQ(F.Menu(), F.MainMenuEn);
  EXPECT_TRUE(F.ComboBox1EN->Visible() && F.ListBox1EN->Visible() && F.ListBox3EN->Visible());
  EXPECT_FALSE(F.ComboBox1CZ->Visible() || F.ListBox1CZ->Visible() || F.ListBox3CZ->Visible());
}

} // namespace

TEST(Language, EveryTextInBothLanguagesAndBackAgain) {
  Session S;
  TForm1 &F = *Form1;
  ExpectCzech(F);
  EXPECT_EQ(F.RadioButton1->Caption(), "\xC8" "esky"); // "Česky" in Windows-1250
  EXPECT_EQ(F.RadioButton2->Caption(), "&English");
  F.RadioButton2->Click();
  ExpectEnglish(F);
  F.RadioButton1->Click();
  ExpectCzech(F);
  F.RadioButton1->Click(); // the language already shown: nothing changes
  ExpectCzech(F);
  EXPECT_EQ(F.RadioButton1->Caption(), "\xC8" "esky");
  EXPECT_TRUE(S.Seen.Messages.empty());
}

TEST(Language, ASwitchKeepsSelectionsFactorsOutputsFormatAndThePlaceholder) {
  Session S;
  TForm1 &F = *Form1;
  F.ListBox1CZ->ClickItem(1);
  F.RadioButton4->Click();
  F.CheckBox1->Click();
  F.ListBox3CZ->ClickItem(2); // now the old "loket český"
  const std::string Result = F.EOutputRightScient->Text();
  F.RadioButton2->Click();
  EXPECT_EQ(F.ListBox1EN->ItemIndex(), 0); // the check box refilled both sides
  EXPECT_EQ(F.ListBox3EN->Items()[F.ListBox3EN->ItemIndex()], "Czech ell");
  EXPECT_EQ(F.EOutputRightScient->Text(), Result);
  EXPECT_EQ(F.EOutputRightScient->Visible(), true);
  EXPECT_TRUE(F.RadioButton4->Checked());
  EXPECT_TRUE(F.CheckBox1->Checked());
  EXPECT_EQ(F.LUnitsRight->Caption(), "loket");

  // A placeholder stays in the language it was shown in until the next
  // recalculation.
  F.RadioButton1->Click();
  F.EInputLeft->SetText("?");
  F.RadioButton2->Click();
  EXPECT_EQ(Utf8(F.EOutputRightScient->Text()), "<Chybné číslo>");
  F.EInputLeft->SetText("??");
  EXPECT_EQ(F.EOutputRightScient->Text(), "<Invalid number>");
  F.EInputLeft->SetText("2");
  EXPECT_EQ(F.EOutputRight->Text(), "3.38180588434224");
}

TEST(Language, EachSideShowsTheCommentOfItsLanguageWhenAskedFor) {
  Session S;
  TForm1 &F = *Form1;
  const auto Shown = [&F] {
    std::vector<std::string> Names;
    for (TMemo *M : {F.Memo1, F.Memo2, F.Memo3, F.Memo4})
      if (M->Visible())
        Names.push_back(M->Name());
    return Names;
  };
  F.ListBox3CZ->ClickItem(2); // stopa: no Czech comment, an English one
  EXPECT_TRUE(Shown().empty());
  F.ZobrazMemo1->Click();
  EXPECT_THAT(Shown(), ElementsAre("Memo1"));
  EXPECT_EQ(Utf8(F.Memo1->Text()), "Základní jednotka SI.");
  EXPECT_EQ(F.Memo1->Width(), 269);
  F.RadioButton2->Click();
  EXPECT_THAT(Shown(), ElementsAre("Memo3"));
  EXPECT_EQ(F.Memo3->Text(), "SI base unit.");
  F.ZobrazMemo2->Click();
  EXPECT_THAT(Shown(), ElementsAre("Memo3", "Memo4"));
  EXPECT_EQ(F.Memo4->Text(), "Imperial foot.");
  F.ZobrazMemo1->Click();
  EXPECT_THAT(Shown(), ElementsAre("Memo4"));
  F.RadioButton1->Click();
  EXPECT_THAT(Shown(), ElementsAre("Memo2"));
  EXPECT_EQ(F.Memo2->Text(), "");
  F.ZobrazMemo2->Click();
  EXPECT_TRUE(Shown().empty());
}

TEST(Language, AListHintShowsItsNameAnEmptyLineAndTheTipOnThreeLines) {
  Session S;
  const QString Tip = Form1->ListBox1CZ->Widget()->toolTip();
  EXPECT_EQ(Tip, HintToToolTip(Form1->ListBox1CZ->Hint()));
  EXPECT_EQ(Tip.split(QChar('\n')),
            QStringList({QString::fromUtf8("Název jednotky"), QString(),
                         QString::fromUtf8("Pro rychlý výběr klikni do pole"),
                         QString::fromUtf8("a stiskni počáteční písmeno."),
                         QString::fromUtf8("Opakovaný stisk vybere další položku.")}));
  EXPECT_TRUE(Form1->EInputLeft->ShowHint());
  EXPECT_FALSE(Form1->ZobrazMemo1->ShowHint());
}

TEST(Language, TheMenuBarHoldsTheTwoCommandsOfTheLanguage) {
  Session S;
  TForm1 &F = *Form1;
  const auto Bar = [&F] {
    QStringList Texts;
    for (QAction *A : F.MenuBar()->actions())
      Texts << A->text();
    return Texts;
  };
  EXPECT_EQ(Bar(), QStringList({"&Konec", "O progr&amu"}));
  F.RadioButton2->Click();
  EXPECT_EQ(Bar(), QStringList({"E&xit", "&About"}));
  EXPECT_EQ(F.ClientHeight(), 384); // the client area keeps its size
}
