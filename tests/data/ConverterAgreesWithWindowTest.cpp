// kolvena-convert gives the window's four result texts for the same
// conversion, over the unit database the build makes: a few hundred pairs
// of units, each converted in the window by the user's clicks and typing,
// and by the converter from the units' names.
#include "tests/app/BuiltTableSession.h"

#include "tools/convert/ConvertTool.h"

#include <sstream>

using namespace KolvenaTest;

namespace {

struct TPair {
  std::string Value;
  std::string FromCs, FromEn, FromSymbol, ToCs, ToEn, ToSymbol;
  std::vector<std::string> Window; // Normal, Scientific, Rounded, Fraction
};

std::string Field(const std::string &Json, const std::string &Name) {
  const std::string Key = "\"" + Name + "\":\"";
  const size_t At = Json.find(Key);
  if (At == std::string::npos)
    return "(no " + Name + ")";
  const size_t End = Json.find('"', At + Key.size());
  return Json.substr(At + Key.size(), End - At - Key.size());
}

// The unit object of "from" or "to" in an answer.
std::string UnitJson(const std::string &Json, const std::string &Side) {
  const size_t At = Json.find("\"" + Side + "\":{");
  return At == std::string::npos ? "" : Json.substr(At, Json.find('}', At) - At);
}

} // namespace

TEST(UnitDatabase, TheConverterGivesTheWindowsFourTextsForTheSameConversion) {
  if (!std::filesystem::exists(BuiltTable))
    GTEST_SKIP() << "this build makes no unit database";
  BuiltSession B;
  TForm1 &F = *Form1;
  F.CheckBox1->Click(); // old units too
  const std::vector<std::string> Values = {"1", "2,5", "-40", "1e-3", "12345.678", "0.3"};
  size_t Compared = 0, Skipped = 0, Turn = 0;
  for (int Category = 0; Category < F.ComboBox1EN->Items().Count(); ++Category) {
    F.ComboBox1CZ->SelectItem(Category);
    const std::string CategoryName = Win1250ToUtf8(F.ComboBox1EN->Items()[Category]);
    const int N = F.ListBox1CZ->Count();
    std::vector<TPair> Pairs;
    std::string Lines;
    for (int K = 0; K < std::min(N, 5); ++K) {
      const int Left = (K * 7 + Category) % N, Right = (K * 3 + 1 + Category) % N;
      TPair P;
      P.Value = Values[Turn++ % Values.size()];
      F.ListBox1CZ->ClickItem(Left);
      F.ListBox3CZ->ClickItem(Right);
      F.EInputLeft->SetText(Win1250(P.Value));
      P.FromCs = Win1250ToUtf8(F.ListBox1CZ->Items()[Left]);
      P.FromEn = Win1250ToUtf8(F.ListBox1EN->Items()[Left]);
      P.FromSymbol = Win1250ToUtf8(F.ListBox2->Items()[Left]);
      P.ToCs = Win1250ToUtf8(F.ListBox3CZ->Items()[Right]);
      P.ToEn = Win1250ToUtf8(F.ListBox3EN->Items()[Right]);
      P.ToSymbol = Win1250ToUtf8(F.ListBox4->Items()[Right]);
      for (TEdit *E : {F.EOutputRight, F.EOutputRightScient, F.EOutputRightRound, F.EOutputRightFraction})
        P.Window.push_back(Win1250ToUtf8(E->Text()));
      Lines += P.Value + "\t" + P.FromEn + "\t" + P.ToEn + "\n";
      Pairs.push_back(P);
    }
    // The whole category in one batch of the converter.
    std::istringstream In(Lines);
    std::ostringstream Out, Err;
    RunConvert({"--table", BuiltTable, "--lang", "en", "--old", "--json", "--category", CategoryName, "-"}, In, Out,
               Err);
    std::istringstream Answers(Out.str());
    std::string Answer;
    for (const TPair &P : Pairs) {
      ASSERT_TRUE(std::getline(Answers, Answer)) << CategoryName;
      SCOPED_TRACE(CategoryName + ": " + P.Value + " " + P.FromEn + " -> " + P.ToEn);
      if (Answer.rfind("{\"line\":", 0) == 0) {
        // Two units of one English name in the category: the converter
        // asks which one, which the window's click never has to.
        EXPECT_NE(Answer.find("is ambiguous"), std::string::npos) << Answer;
        ++Skipped;
        continue;
      }
      EXPECT_EQ(Field(UnitJson(Answer, "from"), "symbol"), P.FromSymbol);
      EXPECT_EQ(Field(UnitJson(Answer, "from"), "cs"), P.FromCs);
      EXPECT_EQ(Field(UnitJson(Answer, "to"), "symbol"), P.ToSymbol);
      EXPECT_EQ(Field(UnitJson(Answer, "to"), "cs"), P.ToCs);
      const std::vector<std::string> Converter = {Field(Answer, "normal"), Field(Answer, "scientific"),
                                                  Field(Answer, "rounded"), Field(Answer, "fraction")};
      EXPECT_EQ(Converter, P.Window);
      ++Compared;
    }
  }
  EXPECT_GE(Compared, 300u) << Skipped << " skipped";
  EXPECT_LE(Skipped, Compared / 20);
}
