// Start-up as the user meets it: the language chosen by the marker file
// beside the executable, the first category listed on both sides with the
// conversion of "1", and each failure of start-up with its report and the
// window it leaves.
#include "tests/app/KolvenaSession.h"

#include <QTimer>

#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace KolvenaTest;
using ::testing::ElementsAre;

namespace {

// The window a failed start-up leaves: the texts of the language, no
// categories, no units, the layout's empty Normal field in front.
void ExpectEmptyWindow(const TForm1 &F) {
  EXPECT_EQ(F.ComboBox1CZ->Items().Count(), 0);
  EXPECT_EQ(F.ComboBox1EN->Items().Count(), 0);
  for (const TListBox *L : {F.ListBox1, F.ListBox1CZ, F.ListBox1EN, F.ListBox2, F.ListBox3, F.ListBox3CZ,
                            F.ListBox3EN, F.ListBox4})
    EXPECT_EQ(L->Count(), 0) << L->Name();
  EXPECT_EQ(F.EOutputRight->Text(), "");
  EXPECT_TRUE(F.EOutputRight->Visible());
  EXPECT_EQ(F.MultLeft, 0);
  EXPECT_EQ(F.MultRight, 0);
}

} // namespace

TEST(StartUp, CzechWithoutMarkerShowsFirstCategoryConvertingOneUnitToItself) {
  Session R;
  TForm1 &F = *Form1;
  EXPECT_TRUE(R.Seen.Messages.empty());
  EXPECT_TRUE(F.RadioButton1->Checked());
  EXPECT_FALSE(F.RadioButton2->Checked());
  EXPECT_EQ(Utf8(F.Caption()), "Kolvena od Tervolanu");
  EXPECT_EQ(F.Menu(), F.MainMenuCz);
  EXPECT_THAT(Entries(F.ComboBox1CZ->Items()), ElementsAre("Délka", "Hmotnost", "Teplota"));
  EXPECT_THAT(Entries(F.ComboBox1EN->Items()), ElementsAre("Length", "Mass", "Temperature"));
  EXPECT_EQ(F.ComboBox1CZ->ItemIndex(), 0);
  EXPECT_EQ(F.ComboBox1EN->ItemIndex(), 0);
  // The old "loket český" is not listed while old units are hidden.
  EXPECT_THAT(Entries(F.ListBox1CZ->Items()), ElementsAre("metr", "kilometr", "stopa", "palec"));
  EXPECT_THAT(Entries(F.ListBox3EN->Items()), ElementsAre("metre", "kilometre", "foot", "inch"));
  EXPECT_THAT(Entries(F.ListBox4->Items()), ElementsAre("m", "km", "ft", "in"));
  EXPECT_THAT(Entries(F.ListBox1->Items()), ElementsAre("1", "2", "4", "5"));
  for (const TListBox *L : {F.ListBox1, F.ListBox1CZ, F.ListBox1EN, F.ListBox2, F.ListBox3, F.ListBox3CZ,
                            F.ListBox3EN, F.ListBox4})
    EXPECT_EQ(L->ItemIndex(), 0) << L->Name();
  EXPECT_TRUE(F.ComboBox1CZ->Visible());
  EXPECT_FALSE(F.ComboBox1EN->Visible());
  EXPECT_TRUE(F.ListBox1CZ->Visible());
  EXPECT_FALSE(F.ListBox1EN->Visible());
  EXPECT_EQ(F.LUnitsLeft->Caption(), "m");
  EXPECT_EQ(F.LUnitsRight->Caption(), "m");
  EXPECT_EQ(F.EInputLeft->Text(), "1");
  EXPECT_EQ(F.EOutputRight->Text(), "1");
  EXPECT_EQ(F.EOutputRightScient->Text(), "1.00000000000000E+000");
  EXPECT_EQ(F.EOutputRightRound->Text(), "1.00");
  EXPECT_EQ(F.EOutputRightFraction->Text(), "1/1.00");
  EXPECT_TRUE(F.EOutputRight->Visible());
  EXPECT_TRUE(F.RadioButton3->Checked());
  EXPECT_EQ(F.UnitCount, 11);
  EXPECT_EQ(F.LTime->Caption(), "");
  for (const TMemo *M : {F.Memo1, F.Memo2, F.Memo3, F.Memo4})
    EXPECT_FALSE(M->Visible()) << M->Name();
  // The table stays open, on its first record.
  EXPECT_TRUE(F.TTabulkadat->Active());
  EXPECT_EQ(F.TTabulkadat->RecNo(), 1);
}

TEST(StartUp, EnglishMarkerFileBesideTheExecutableChoosesEnglish) {
  Session::Options O;
  O.EnglishMarker = true;
  Session R(O);
  TForm1 &F = *Form1;
  EXPECT_TRUE(R.Seen.Messages.empty());
  EXPECT_TRUE(F.RadioButton2->Checked());
  EXPECT_FALSE(F.RadioButton1->Checked());
  EXPECT_EQ(Utf8(F.Caption()), "Kolvena by Tervolan");
  EXPECT_EQ(F.Menu(), F.MainMenuEn);
  EXPECT_TRUE(F.ComboBox1EN->Visible());
  EXPECT_FALSE(F.ComboBox1CZ->Visible());
  EXPECT_EQ(F.ComboBox1EN->Text(), "Length");
  EXPECT_TRUE(F.ListBox1EN->Visible());
  EXPECT_TRUE(F.ListBox3EN->Visible());
  EXPECT_FALSE(F.ListBox3CZ->Visible());
  EXPECT_EQ(F.InvalidNumberText, "<Invalid number>");
  EXPECT_EQ(F.EOutputRight->Text(), "1");
}

TEST(StartUp, MarkerThatIsADirectoryOrLiesInTheCurrentDirectoryDoesNotCount) {
  {
    Session::Options O;
    O.EnglishMarkerIsDirectory = true;
    Session R(O);
    EXPECT_TRUE(Form1->RadioButton1->Checked());
    EXPECT_EQ(Utf8(Form1->Caption()), "Kolvena od Tervolanu");
  }
  // The current directory holds a marker and a table; the executable's
  // directory holds neither.
  Session::Options O;
  O.WithTable = false;
  Session R(Session::Deferred{}, O);
  TestDbf::TempFile Here("Zirudizi.dbf");
  Here.Write(UnitTable(SampleUnits()).Bytes());
  std::ofstream(Here.Dir() + "/English.ini") << "";
  const auto Previous = std::filesystem::current_path();
  std::filesystem::current_path(Here.Dir());
  R.Start();
  std::filesystem::current_path(Previous);
  EXPECT_TRUE(Form1->RadioButton1->Checked());
  EXPECT_THAT(R.Seen.Messages, ElementsAre("Table not found !"));
  EXPECT_EQ(R.Seen.Captions.at(0), "Kolvena");
  ExpectEmptyWindow(*Form1);
}

TEST(StartUp, EachFailureIsReportedBeforeTheWindowShowsAndLeavesTheStateReached) {
  struct Case {
    const char *Name;
    std::function<void(Session &)> Prepare;
    std::string Message;
    bool TableOpen;
    int Categories;
    int UnitCount;
  };
  const std::vector<Unit> OldFirst = {
      Unit("Stará", "Old", "sáh", "fathom", "sáh", "1.7", "0", true),
      Unit("Délka", "Length", "metr", "metre", "m"),
  };
  std::vector<Unit> AllDeleted = SampleUnits();
  for (Unit &U : AllDeleted)
    U.Deleted = true;
  const std::vector<Case> Cases = {
      {"missing table", [](Session &) {}, "Table not found !", false, 0, 0},
      {"table is a directory", [](Session &R) { ::mkdir(R.TablePath().c_str(), 0700); }, "Table not found !", false,
       0, 0},
      {"bad format",
       [](Session &R) { std::ofstream(R.TablePath(), std::ios::binary) << std::string(100, 'x'); },
       "Bad format !", false, 0, 0},
      {"empty table", [](Session &R) { R.WriteTable(UnitTable({})); }, "List index out of bounds (-1)", true, 0, 0},
      // No record to show: the walks must not list the blank row the table gives then.
      {"every record deleted", [&](Session &R) { R.WriteTable(UnitTable(AllDeleted)); },
       "List index out of bounds (-1)", true, 0, static_cast<int>(AllDeleted.size())},
      {"first category old only", [&](Session &R) { R.WriteTable(UnitTable(OldFirst)); },
       "List index out of bounds (-1)", true, 2, 2},
      {"missing field", [](Session &R) { R.WriteTable(UnitTable(SampleUnits(), "NAME_E")); },
       "TTabulkadat: Field 'Name_E' not found.", true, 3, 11},
      {"missing category field", [](Session &R) { R.WriteTable(UnitTable(SampleUnits(), "GROUP_E")); },
       "TTabulkadat: Field 'Group_E' not found.", true, 0, 11},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    Session::Options O;
    O.WithTable = false;
    Session R(Session::Deferred{}, O);
    C.Prepare(R);
    R.Start();
    ASSERT_THAT(R.Seen.Messages, ElementsAre(C.Message));
    EXPECT_EQ(R.Seen.Captions.at(0), "Kolvena");
    TForm1 &F = *Form1;
    EXPECT_FALSE(F.Visible()); // the report came before the window
    EXPECT_EQ(Utf8(F.Label2->Caption()), "Převod z jednotky:");
    EXPECT_EQ(F.TTabulkadat->Active(), C.TableOpen);
    EXPECT_EQ(F.ComboBox1CZ->Items().Count(), C.Categories);
    EXPECT_EQ(F.UnitCount, C.UnitCount);
    EXPECT_EQ(F.ListBox1CZ->Count(), 0);
    EXPECT_EQ(F.EOutputRight->Text(), "");
    EXPECT_EQ(F.EInputLeft->Text(), "1");
    EXPECT_EQ(Utf8(F.LUnitsLeft->Caption()), "-");
    F.Show();
    EXPECT_TRUE(F.Visible());
  }
}

namespace {

std::string FileBytes(const std::string &Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

} // namespace

// The window never changes a record: a table the user may read but not write
// (a system-wide install) opens for reading only and is left as it was; one
// the user cannot read is not found, whatever else the user may do with it.
TEST(StartUp, ATableThatCanBeReadButNotWrittenOpensForReadingOnly) {
  struct Case {
    const char *Name;
    mode_t Mode;
    bool Opens;
    bool ReadOnly;
  };
  const std::vector<Case> Cases = {
      {"read and write", 0644, true, false},
      {"read only", 0444, true, true},
      {"write only", 0200, false, true},
      {"no access", 0000, false, true},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    Session::Options O;
    O.WithTable = false;
    Session S(Session::Deferred{}, O);
    S.WriteTable(UnitTable(SampleUnits()));
    const std::string Before = FileBytes(S.TablePath());
    ::chmod(S.TablePath().c_str(), C.Mode);
    // The superuser writes any file; with another file-system user id it is
    // bound by the permissions like everybody (the capability that overrides
    // them goes with the id).
    const bool Superuser = ::geteuid() == 0;
    if (Superuser) {
      ::chmod(S.Dir().c_str(), 0755);
      if (::chown(S.TablePath().c_str(), 65534, 65534) != 0)
        ADD_FAILURE() << "cannot hand the table to another user";
      ::setfsuid(65534);
    }
    S.Start();
    if (Superuser)
      ::setfsuid(0);
    TForm1 &F = *Form1;
    EXPECT_TRUE(F.RadioButton1->Checked());
    if (!C.Opens) {
      EXPECT_THAT(S.Seen.Messages, ElementsAre("Table not found !"));
      ExpectEmptyWindow(F);
      continue;
    }
    EXPECT_TRUE(S.Seen.Messages.empty());
    EXPECT_TRUE(F.TTabulkadat->Active());
    EXPECT_EQ(F.TTabulkadat->ReadOnly(), C.ReadOnly);
    EXPECT_THAT(Entries(F.ComboBox1CZ->Items()), ElementsAre("Délka", "Hmotnost", "Teplota"));
    EXPECT_EQ(F.UnitCount, 11);
    // Everything the user does reads the table as before.
    F.ComboBox1CZ->SelectItem(2);
    F.ListBox1CZ->ClickItem(1); // from degrees Celsius to kelvins
    F.EInputLeft->SetText("100");
    EXPECT_EQ(F.EOutputRight->Text(), "373.15");
    EXPECT_TRUE(S.Seen.Messages.empty());
    // Closing the table writes nothing back.
    F.TTabulkadat->Close();
    ::chmod(S.TablePath().c_str(), 0644);
    EXPECT_EQ(FileBytes(S.TablePath()), Before);
  }
}

TEST(StartUp, AfterAFailedOpenTheCheckBoxReportsTheClosedTableAndTypingUsesZeroFactors) {
  Session::Options O;
  O.WithTable = false;
  Session R(O);
  TForm1 &F = *Form1;
  R.Seen.Messages.clear();
  F.CheckBox1->Click();
  EXPECT_THAT(R.Seen.Messages, ElementsAre("TTabulkadat: Cannot perform this operation on a closed dataset."));
  ExpectEmptyWindow(F);
  // With all factors zero the numerator is zero too: 0 / 0.
  F.EInputLeft->TypeText("5");
  EXPECT_THAT(R.Seen.Messages.back(), "Invalid floating point operation.");
  EXPECT_EQ(F.EOutputRight->Text(), "");
}

TEST(StartUp, AFirstCategoryOfOldUnitsFillsOnceAnotherCategoryOrOldUnitsAreChosen) {
  Session::Options O;
  O.Units = {Unit("Stará", "Old", "sáh", "fathom", "sáh", "1.7", "0", true),
             Unit("Délka", "Length", "metr", "metre", "m"),
             Unit("Délka", "Length", "stopa", "foot", "ft", "0.3048")};
  Session R(O);
  TForm1 &F = *Form1;
  ASSERT_THAT(R.Seen.Messages, ElementsAre("List index out of bounds (-1)"));
  F.ComboBox1CZ->SelectItem(1);
  EXPECT_EQ(R.Seen.Messages.size(), 1u);
  EXPECT_THAT(Entries(F.ListBox1CZ->Items()), ElementsAre("metr", "stopa"));
  EXPECT_EQ(F.EOutputRight->Text(), "1");
  F.ComboBox1CZ->SelectItem(0);
  EXPECT_EQ(R.Seen.Messages.size(), 2u);
  F.CheckBox1->Click();
  EXPECT_EQ(R.Seen.Messages.size(), 2u);
  EXPECT_THAT(Entries(F.ListBox3CZ->Items()), ElementsAre("sáh"));
  EXPECT_EQ(Utf8(F.LUnitsRight->Caption()), "sáh");
}

TEST(StartUp, ExitKonecAndClosingTheWindowEndTheMessageLoopAtOnce) {
  for (const char *Way : {"Konec", "Exit", "close"}) {
    SCOPED_TRACE(Way);
    Session S;
    TForm1 &F = *Form1;
    if (std::string(Way) == "Exit")
      F.RadioButton2->Click();
    QTimer End;
    End.setSingleShot(true);
    QObject::connect(&End, &QTimer::timeout, [&F, Way] {
      const std::string W = Way;
      if (W == "close")
        F.Widget()->close(); // the window's close button
      else
        (W == "Exit" ? F.Exit1 : F.Konec1)->Click();
    });
    End.start(0);
    Application->Run(); // returns once the program was told to end
    EXPECT_TRUE(S.Seen.Messages.empty());
  }
}
