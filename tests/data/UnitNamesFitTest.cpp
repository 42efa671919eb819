// Every unit name of the unit database the build makes readable in the
// window's lists, measured in the lists' own font.
#include "tests/app/BuiltTableSession.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

using namespace KolvenaTest;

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
