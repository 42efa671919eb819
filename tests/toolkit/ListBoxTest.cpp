// List boxes: the index rules, the bounds error, case-insensitive look-up,
// and the click that follows the user's selection only.
#include "ToolkitTestSupport.h"

#include "rtl/CodePage1250.h"
#include "rtl/Exceptions.h"
#include "toolkit/ListBox.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ListBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestApplication();
    Form = std::make_unique<TTestForm>();
    List = new TListBox(Form.get());
    List->SetBounds(8, 8, 201, 161); // 157 px inside the frame: 11 rows of 14
    List->SetItemHeight(14);
    List->OnClick = [this](TObject *Sender) {
      EXPECT_EQ(Sender, List);
      Clicks.push_back(List->ItemIndex());
    };
  }

  void Fill(int N) {
    for (int I = 0; I < N; ++I)
      List->Items().Add("entry " + std::to_string(I));
  }

  void ShowForm() {
    Form->Show();
    Settle();
  }

  QListWidget *Qt() const { return static_cast<QListWidget *>(List->Widget()); }

  void QtClickRow(int Row) {
    QListWidgetItem *Item = Qt()->item(Row);
    QTest::mouseClick(Qt()->viewport(), ::Qt::LeftButton, {}, Qt()->visualItemRect(Item).center());
  }

  std::unique_ptr<TTestForm> Form;
  TListBox *List = nullptr;
  std::vector<int> Clicks;
};

TEST_F(ListBoxTest, IndexRulesHoldBeforeAndAfterShowing) {
  for (const bool Shown : {false, true}) {
    SCOPED_TRACE(Shown ? "shown" : "never shown");
    SetUp();
    if (Shown)
      ShowForm();
    EXPECT_EQ(List->VisibleRows(), 11);

    // Empty: no selection, and none can be made.
    List->SetItemIndex(0);
    EXPECT_EQ(List->ItemIndex(), -1);

    Fill(30);
    EXPECT_EQ(List->ItemIndex(), -1) << "appending selects nothing";
    EXPECT_EQ(List->TopIndex(), 0);

    struct {
      const char *Step;
      bool SetsItem; // else sets the top index
      int Value;
      int WantItem, WantTop;
    } const Steps[] = {
        {"select within the view", true, 5, 5, 0},
        {"select below the view scrolls it to the bottom row", true, 20, 20, 10},
        {"select above the view scrolls it to the top row", true, 3, 3, 3},
        {"top index moves the view, not the selection", false, 12, 3, 12},
        {"top index beyond the end stops at the last page", false, 29, 3, 19},
        {"negative top index stops at the first entry", false, -4, 3, 0},
        {"select the last entry", true, 29, 29, 19},
        {"an index past the end clears the selection", true, 30, -1, 19},
        {"so does -1", true, -1, -1, 19},
    };
    for (const auto &S : Steps) {
      SCOPED_TRACE(S.Step);
      if (S.SetsItem)
        List->SetItemIndex(S.Value);
      else
        List->SetTopIndex(S.Value);
      Settle();
      EXPECT_EQ(List->ItemIndex(), S.WantItem);
      EXPECT_EQ(List->TopIndex(), S.WantTop);
      if (Shown) { // what is seen agrees
        EXPECT_EQ(Qt()->indexAt(QPoint(5, 5)).row(), S.WantTop);
      }
    }
    EXPECT_TRUE(Clicks.empty()) << "the program's settings raise no click";

    List->Clear();
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_EQ(List->TopIndex(), 0);
  }
}

TEST_F(ListBoxTest, TopIndexSetBeforeShowingIsWhatTheUserSees) {
  Fill(40);
  List->SetTopIndex(15);
  List->SetItemIndex(17);
  ShowForm();
  EXPECT_EQ(List->TopIndex(), 15);
  EXPECT_EQ(Qt()->indexAt(QPoint(5, 5)).row(), 15);
  EXPECT_EQ(Qt()->indexAt(QPoint(5, 2 * 14 + 5)).row(), 17);
  EXPECT_EQ(Qt()->visualItemRect(Qt()->item(16)).height(), 14) << "the item height is the list's";
}

TEST_F(ListBoxTest, WholeRowsInsideTheTwoPixelEdgeAreTheVisibleRows) {
  struct {
    int Height, ItemHeight, Rows;
  } const Cases[] = {{161, 14, 11}, {81, 13, 5}, {82, 13, 6}, {20, 13, 1}, {5, 13, 1}};
  Fill(40);
  for (const auto &C : Cases) {
    List->SetBounds(8, 8, 41, C.Height);
    List->SetItemHeight(C.ItemHeight);
    EXPECT_EQ(List->VisibleRows(), C.Rows) << C.Height << " / " << C.ItemHeight;
    List->SetTopIndex(100);
    EXPECT_EQ(List->TopIndex(), 40 - C.Rows);
  }
}

TEST_F(ListBoxTest, ReadingAMissingEntryIsAListError) {
  Fill(3);
  EXPECT_EQ(List->Items()[2], "entry 2");
  for (const int Index : {-1, 3, 1000}) {
    try {
      (void)List->Items()[Index];
      ADD_FAILURE() << "no error for " << Index;
    } catch (const EListError &E) {
      EXPECT_EQ(E.Message(), "List index out of bounds (" + std::to_string(Index) + ")");
    }
  }
}

TEST_F(ListBoxTest, IndexOfIgnoresCzechLetterCase) {
  for (const char *Utf8 : {"Metr", "Čtvereční sáh", "ŘÍMSKÁ MÍLE", "žok", "čtvereční sáh"})
    List->Items().Add(W1250(Utf8));
  struct {
    const char *Utf8;
    int Want;
  } const Cases[] = {
      {"metr", 0},          {"METR", 0},         {"ČTVEREČNÍ SÁH", 1}, // the first of two equal ones
      {"římská míle", 2},   {"Žok", 3},          {"ZOK", -1},          // no letter without its accent
      {"Metr ", -1},        {"", -1},
  };
  for (const auto &C : Cases)
    EXPECT_EQ(List->Items().IndexOf(W1250(C.Utf8)), C.Want) << C.Utf8;
  List->Items().Add(W1250("Ěra"));
  EXPECT_EQ(List->Items().IndexOf(W1250("ěRA")), 5) << "entries added after a look-up are found";
  List->Clear();
  EXPECT_EQ(List->Items().IndexOf(W1250("metr")), -1);
}

TEST_F(ListBoxTest, AppendsOfAnUpdateReachTheControlTogetherAtItsEnd) {
  Fill(2);
  const auto Rows = [this] {
    std::vector<std::string> Texts;
    for (int I = 0; I < Qt()->count(); ++I)
      Texts.push_back(Qt()->item(I)->text().toStdString());
    return Texts;
  };
  List->Items().BeginUpdate();
  List->Items().BeginUpdate(); // updates nest
  List->Items().Add("x");
  List->Items().Add("y");
  EXPECT_EQ(List->Count(), 4);
  EXPECT_EQ(List->Items().IndexOf("Y"), 3);
  List->Items().EndUpdate();
  EXPECT_EQ(Qt()->count(), 2) << "the outer update is still open";
  List->Items().EndUpdate();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"entry 0", "entry 1", "x", "y"}));
  List->Items().EndUpdate(); // one too many changes nothing
  EXPECT_EQ(Qt()->count(), 4);

  // A clear inside an update empties the control at once; what follows it
  // arrives at the end, also when the update ends by an exception.
  try {
    const TStringsUpdate Batch{&List->Items()};
    List->Items().Add("lost");
    List->Clear();
    EXPECT_EQ(Qt()->count(), 0);
    List->Items().Add("kept");
    throw EListError("stop");
  } catch (const EListError &) {
  }
  EXPECT_EQ(Rows(), (std::vector<std::string>{"kept"}));
  List->SetItemIndex(0);
  EXPECT_EQ(List->ItemIndex(), 0);
}

TEST_F(ListBoxTest, UserSelectionRaisesTheClick) {
  for (const char *Utf8 : {"Alfa", "beta", "Bod", "čáp", "Cín", "Čep", "ohm", "Brána"})
    List->Items().Add(W1250(Utf8));
  ShowForm();

  struct {
    const char *Action;
    std::function<void()> Do;
    int WantIndex;
    bool WantClick;
  } const Steps[] = {
      {"click an entry", [&] { List->ClickItem(2); }, 2, true},
      {"click the entry already selected", [&] { List->ClickItem(2); }, 2, true},
      {"click below the rows", [&] { List->ClickItem(8); }, 2, false},
      {"arrow down", [&] { List->KeyDown(VK_DOWN); }, 3, true},
      {"arrow up", [&] { List->KeyDown(VK_UP); }, 2, true},
      {"home", [&] { List->KeyDown(VK_HOME); }, 0, true},
      {"arrow up at the top", [&] { List->KeyDown(VK_UP); }, 0, false},
      {"end", [&] { List->KeyDown(VK_END); }, 7, true},
      {"letter b wraps to the first entry with b", [&] { List->KeyPress('b'); }, 1, true},
      {"b again moves on", [&] { List->KeyPress('b'); }, 2, true},
      {"capital B moves on", [&] { List->KeyPress('B'); }, 7, true},
      {"b once more wraps around", [&] { List->KeyPress('b'); }, 1, true},
      {"Czech capital finds the small letter", [&] { List->KeyPress(W1250("Č")[0]); }, 3, true},
      {"and moves on", [&] { List->KeyPress(W1250("č")[0]); }, 5, true},
      {"c is not č", [&] { List->KeyPress('c'); }, 4, true},
      {"the only o, selected again", [&] { List->TypeText("oo"); }, 6, true},
      {"a letter no entry starts with", [&] { List->KeyPress('x'); }, 6, false},
  };
  for (const auto &S : Steps) {
    SCOPED_TRACE(S.Action);
    Clicks.clear();
    S.Do();
    EXPECT_EQ(List->ItemIndex(), S.WantIndex);
    if (S.WantClick)
      EXPECT_EQ(Clicks, std::vector<int>{S.WantIndex}) << "one click, seeing the new selection";
    else
      EXPECT_TRUE(Clicks.empty());
  }
}

TEST_F(ListBoxTest, RealMouseAndKeysAreTheUserSelection) {
  for (const char *Utf8 : {"Alfa", "beta", "Bod", "čáp", "Čep"})
    List->Items().Add(W1250(Utf8));
  ShowForm();

  QtClickRow(3);
  EXPECT_EQ(List->ItemIndex(), 3);
  EXPECT_EQ(Clicks, std::vector<int>{3});
  EXPECT_TRUE(Qt()->hasFocus()) << "the click focuses the list";

  Clicks.clear();
  QTest::mouseClick(Qt()->viewport(), ::Qt::LeftButton, ::Qt::ControlModifier,
                    Qt()->visualItemRect(Qt()->item(3)).center());
  EXPECT_EQ(List->ItemIndex(), 3) << "Ctrl+click does not deselect";
  EXPECT_EQ(Clicks, std::vector<int>{3});

  Clicks.clear();
  QTest::mouseClick(Qt()->viewport(), ::Qt::LeftButton, {}, QPoint(20, 5 * 14 + 30));
  EXPECT_EQ(List->ItemIndex(), 3) << "a click below the rows keeps the selection";
  EXPECT_TRUE(Clicks.empty());

  QTest::keyClick(Qt(), ::Qt::Key_Up);
  QTest::keyClick(Qt(), ::Qt::Key_B);
  QTest::keyClick(Qt(), ::Qt::Key_B); // quickly repeated: moves on, no "bb" prefix
  QTest::sendKeyEvent(QTest::Click, Qt(), ::Qt::Key_unknown, QStringLiteral("č"), {});
  EXPECT_EQ(Clicks, (std::vector<int>{2, 1, 2, 3}));
  EXPECT_EQ(List->ItemIndex(), 3);

  Clicks.clear();
  QTest::mousePress(Qt()->viewport(), ::Qt::LeftButton, {}, Qt()->visualItemRect(Qt()->item(0)).center());
  QTest::mouseMove(Qt()->viewport(), Qt()->visualItemRect(Qt()->item(1)).center());
  QTest::mouseRelease(Qt()->viewport(), ::Qt::LeftButton, {}, Qt()->visualItemRect(Qt()->item(1)).center());
  EXPECT_EQ(Clicks, (std::vector<int>{0, 1})) << "dragging onto another entry selects it";
}

TEST_F(ListBoxTest, ClickingAnEntryOutOfViewScrollsToIt) {
  Fill(30);
  ShowForm();
  List->ClickItem(25);
  EXPECT_EQ(List->ItemIndex(), 25);
  EXPECT_EQ(List->TopIndex(), 15);
  EXPECT_EQ(Clicks, std::vector<int>{25});
  QTest::keyClick(Qt(), ::Qt::Key_PageUp);
  EXPECT_LT(List->ItemIndex(), 25);
  EXPECT_LE(List->TopIndex(), List->ItemIndex());
  EXPECT_EQ(Clicks.size(), 2u);
}

TEST_F(ListBoxTest, WheelScrollingMovesTheTopIndexWithoutAClick) {
  Fill(30);
  ShowForm();
  Qt()->verticalScrollBar()->setValue(7); // as the scroll bar or wheel does
  EXPECT_EQ(List->TopIndex(), 7);
  EXPECT_TRUE(Clicks.empty());
}

TEST_F(ListBoxTest, AnExceptionInTheClickIsReportedAndTheListStaysConsistent) {
  TMessageRecorder Messages;
  Fill(5);
  ShowForm();
  List->OnClick = [](TObject *) { throw EListError("List index out of bounds (-1)"); };
  QtClickRow(2);
  ASSERT_EQ(Messages.Shown.size(), 1u);
  EXPECT_EQ(Messages.Shown[0].Text, "List index out of bounds (-1)");
  EXPECT_EQ(List->ItemIndex(), 2);
  EXPECT_TRUE(Qt()->item(2)->isSelected());
}

} // namespace
