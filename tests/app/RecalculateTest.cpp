// The result display as the user sees it: every change of the input
// recomputes, the format buttons only choose the field in front, Rounded
// gives way to Normal where it would mislead, an unreadable input beeps,
// and a floating-point fault is reported with the previous result kept.
#include "tests/app/KolvenaSession.h"

#include <QLineEdit>
#include <QTest>

using namespace KolvenaTest;
using ::testing::ElementsAre;

namespace {

std::vector<Unit> UnitsWithAZeroMultiplier() {
  return {Unit("Délka", "Length", "metr", "metre", "m"), Unit("Délka", "Length", "stopa", "foot", "ft", "0.3048"),
          Unit("Délka", "Length", "nic", "nothing", "0", "0"),
          Unit("Teplota", "Temperature", "kelvin", "kelvin", "K"),
          Unit("Teplota", "Temperature", "stupeň Celsia", "degree Celsius", "°C", "1", "273.15")};
}

TEdit *Shown(TForm1 &F) {
  TEdit *Seen = nullptr;
  for (TEdit *E : {F.EOutputRight, F.EOutputRightScient, F.EOutputRightRound, F.EOutputRightFraction})
    if (E->Visible()) {
      EXPECT_EQ(Seen, nullptr) << "two result fields shown";
      Seen = E;
    }
  return Seen;
}

std::vector<std::string> Results(TForm1 &F) {
  return {Utf8(F.EOutputRight->Text()), Utf8(F.EOutputRightScient->Text()), Utf8(F.EOutputRightRound->Text()),
          Utf8(F.EOutputRightFraction->Text())};
}

} // namespace

TEST(Recalculate, TheFormatButtonsChooseTheFieldInFrontWithoutRecomputing) {
  Session S;
  TForm1 &F = *Form1;
  F.ListBox3CZ->ClickItem(2); // 1 m in feet
  F.EInputLeft->SetText("1234.5");
  EXPECT_THAT(Results(F), ElementsAre("4050.1968503937", "4.05019685039370E+003", "4,050.20", "1/0.00"));
  const std::vector<std::string> Before = Results(F);
  const struct {
    TRadioButton *Button;
    TEdit *Field;
  } Cases[] = {{F.RadioButton4, F.EOutputRightScient},
               {F.RadioButton6, F.EOutputRightFraction},
               {F.RadioButton5, F.EOutputRightRound},
               {F.RadioButton3, F.EOutputRight}};
  for (const auto &C : Cases) {
    C.Button->Click();
    EXPECT_EQ(Shown(F), C.Field) << C.Field->Name();
    EXPECT_EQ(Results(F), Before);
  }
  EXPECT_TRUE(S.Seen.Beeps.empty());
}

TEST(Recalculate, RoundedGivesWayToNormalAtTheNextRecalculationOnly) {
  Session S;
  TForm1 &F = *Form1;
  F.RadioButton5->Click();
  F.EInputLeft->SetText("0.04"); // 0.04 m in metres: at most 0.05
  EXPECT_TRUE(F.RadioButton3->Checked());
  EXPECT_FALSE(F.RadioButton5->Checked());
  EXPECT_EQ(Shown(F), F.EOutputRight);
  EXPECT_EQ(F.EOutputRight->Text(), "0.04");

  // Chosen while a small result is shown, Rounded stays until the next
  // recalculation.
  F.RadioButton5->Click();
  EXPECT_EQ(Shown(F), F.EOutputRightRound);
  EXPECT_EQ(F.EOutputRightRound->Text(), "0.04");
  F.EInputLeft->SetText("0.06");
  EXPECT_EQ(Shown(F), F.EOutputRightRound);
  F.EInputLeft->SetText("-40");
  EXPECT_EQ(Shown(F), F.EOutputRight);
  EXPECT_EQ(F.EOutputRightRound->Text(), "-40.00");

  // Another format chosen: never changed by the result.
  F.RadioButton4->Click();
  F.EInputLeft->SetText("0");
  EXPECT_TRUE(F.RadioButton4->Checked());
  EXPECT_EQ(Shown(F), F.EOutputRightScient);
  EXPECT_THAT(Results(F), ElementsAre("0", "0.00000000000000E+000", "0.00", "0"));
  // Fifteen and more integer digits: Rounded and Scientific differ.
  F.RadioButton5->Click();
  F.EInputLeft->SetText("123456789012345678");
  EXPECT_EQ(Shown(F), F.EOutputRight);
  EXPECT_EQ(F.EOutputRight->Text(), "1.23456789012346E17");
}

TEST(Recalculate, AnUnreadableInputBeepsAndShowsThePlaceholderOfTheLanguageKeepingEverythingElse) {
  Session S;
  TForm1 &F = *Form1;
  F.EInputLeft->SetText("2,5");
  EXPECT_EQ(F.EOutputRight->Text(), "2.5");
  F.RadioButton5->Click();
  for (const char *Input : {"", "   ", "+", "1 000", "1,5,0", "1e", "--5", "0x10"}) {
    SCOPED_TRACE(Input);
    S.Seen.Beeps.clear();
    F.EInputLeft->SetText(Input);
    EXPECT_THAT(S.Seen.Beeps, ElementsAre(MB_OK));
    EXPECT_THAT(Results(F), ElementsAre("<Chybné číslo>", "<Chybné číslo>", "<Chybné číslo>", "<Chybné číslo>"));
    EXPECT_EQ(static_cast<double>(F.Conversion.ValueRight), 2.5);
    EXPECT_TRUE(F.RadioButton5->Checked());
  }
  EXPECT_TRUE(S.Seen.Messages.empty());
  F.RadioButton2->Click();
  F.EInputLeft->SetText("x");
  EXPECT_EQ(F.EOutputRightRound->Text(), "<Invalid number>");
}

TEST(Recalculate, AZeroMultiplierTargetIsReportedAndTheFieldsKeepThePreviousResult) {
  Session::Options O;
  O.Units = UnitsWithAZeroMultiplier();
  Session S(O);
  TForm1 &F = *Form1;
  F.ListBox3CZ->ClickItem(1);
  const std::vector<std::string> Before = Results(F);
  F.ListBox3CZ->ClickItem(2);
  EXPECT_THAT(S.Seen.Messages, ElementsAre("Floating point division by zero."));
  EXPECT_EQ(Results(F), Before);
  EXPECT_EQ(F.MultRight, 0);
  EXPECT_TRUE(S.Seen.Beeps.empty());
  // A zero numerator too: 0 / 0.
  F.EInputLeft->SetText("0");
  EXPECT_EQ(S.Seen.Messages.back(), "Invalid floating point operation.");
  EXPECT_EQ(Results(F), Before);
  // Beyond the extended range.
  F.ListBox3CZ->ClickItem(0);
  F.EInputLeft->SetText("1e4933");
  EXPECT_EQ(S.Seen.Messages.back(), "Floating point overflow.");
  EXPECT_EQ(F.EOutputRight->Text(), "0");
}

TEST(Recalculate, OffsetsAndTheRegionalSeparatorsShapeTheTexts) {
  Session::Options O;
  O.Units = UnitsWithAZeroMultiplier();
  O.Settings = CzechSettings();
  Session S(O);
  TForm1 &F = *Form1;
  F.ComboBox1CZ->SelectItem(1);
  F.ListBox1CZ->ClickItem(1); // from degrees Celsius to kelvins
  F.EInputLeft->SetText("961.35");
  EXPECT_THAT(Results(F), ElementsAre("1234,5", "1,23450000000000E+003", "1\u00A0234,50", "1/0,00"));
}

TEST(Recalculate, AtMostSixteenCharactersCanBeTyped) {
  Session S;
  TForm1 &F = *Form1;
  F.EInputLeft->SetText("");
  F.EInputLeft->SetFocus();
  F.EInputLeft->TypeText("12345678901234567");
  EXPECT_EQ(F.EInputLeft->Text(), "1234567890123456");
  EXPECT_EQ(F.EOutputRight->Text(), "1.23456789012346E15");
  // The real key events meet the same limit.
  F.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(F.Widget()));
  auto *Edit = qobject_cast<QLineEdit *>(F.EInputLeft->Widget());
  ASSERT_NE(Edit, nullptr);
  Edit->setFocus();
  QTest::keyClick(Edit, Qt::Key_Backspace);
  EXPECT_EQ(F.EOutputRight->Text(), "123456789012345");
  QTest::keyClicks(Edit, "78");
  EXPECT_EQ(F.EInputLeft->Text(), "1234567890123457");
  EXPECT_EQ(F.EOutputRight->Text(), "1.23456789012346E15");
}

TEST(Recalculate, AFaultInTheReciprocalKeepsTheOldFractionAndShowsTheOtherNewTexts) {
  Session S;
  TForm1 &F = *Form1;
  F.RadioButton5->Click(); // Rounded
  F.EInputLeft->SetText("2");
  const std::vector<std::string> Before = Results(F);
  ASSERT_EQ(Before[3], "1/0.50");
  ASSERT_TRUE(S.Seen.Messages.empty());
  // A subnormal result: its reciprocal lies beyond the extended range.
  F.EInputLeft->SetText("1e-4940");
  EXPECT_THAT(S.Seen.Messages, ElementsAre("Floating point overflow."));
  const std::vector<std::string> After = Results(F);
  EXPECT_NE(After[0], Before[0]);
  EXPECT_NE(After[1], Before[1]);
  EXPECT_NE(After[2], Before[2]);
  EXPECT_EQ(After[3], Before[3]);
  EXPECT_TRUE(F.RadioButton5->Checked());
  EXPECT_TRUE(S.Seen.Beeps.empty());
}
