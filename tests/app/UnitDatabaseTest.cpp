// The window over the unit database the build makes (bin/Zirudizi.dbf):
// conversions the user checks by heart, and every unit name readable in its
// list.
#include "tests/app/KolvenaSession.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include <filesystem>

using namespace KolvenaTest;

namespace {

const std::string BuiltTable = std::string(KOLVENA_BINARY_DIR) + "/bin/Zirudizi.dbf";

// The program started over a copy of the built unit database.
class BuiltSession {
public:
  BuiltSession() : FSession(Session::Deferred{}, Options()) {
    std::filesystem::copy_file(BuiltTable, FSession.TablePath());
    FSession.Start();
  }
  Session &S() { return FSession; }

private:
  static Session::Options Options() {
    Session::Options O;
    O.WithTable = false;
    return O;
  }
  Session FSession;
};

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

// Every name, old units included, fits the width its list shows text in:
// the list less its frame, the vertical scroll bar and the margins the
// style keeps on both sides of an entry's text, measured in the list's font.
TEST(UnitDatabase, EveryUnitNameFitsItsList) {
  if (!std::filesystem::exists(BuiltTable))
    GTEST_SKIP() << "this build makes no unit database";
  BuiltSession B;
  TForm1 &F = *Form1;
  F.CheckBox1->Click();
  std::vector<std::string> TooWide;
  for (int Category = 0; Category < F.ComboBox1CZ->Items().Count(); ++Category) {
    F.ComboBox1CZ->SelectItem(Category);
    for (TListBox *List : {F.ListBox1CZ, F.ListBox1EN}) {
      auto *View = qobject_cast<QAbstractItemView *>(List->Widget());
      ASSERT_NE(View, nullptr);
      QStyle *Style = View->style();
      const int TextMargin = Style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, View) + 1;
      const int Inner = List->Width() - 2 * View->frameWidth() -
                        Style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, View->verticalScrollBar());
      const QFontMetrics Metrics(View->font());
      for (int I = 0; I < List->Count(); ++I) {
        const std::string Name = Utf8(List->Items()[I]);
        const int Width = Metrics.horizontalAdvance(QString::fromStdString(Name)) + 2 * TextMargin;
        if (Width > Inner)
          TooWide.push_back(List->Name() + ": " + Name + " (" + std::to_string(Width) + " > " +
                            std::to_string(Inner) + ")");
      }
    }
  }
  EXPECT_TRUE(TooWide.empty()) << TooWide.size() << " too wide, e.g. " << (TooWide.empty() ? "" : TooWide[0]);
  for (const std::string &W : TooWide)
    ADD_FAILURE() << W;
}
