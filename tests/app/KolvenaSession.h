// One run of the program for a scenario test: a unit table of the test's own
// in a fresh directory that stands for the executable's, the services
// replaced (message box, beeps, regional settings, clock, memory status),
// and the two windows created as the program entry creates them.
#pragma once

#include "about/Unit2.h"
#include "app/Program.h"
#include "app/Unit1.h"
#include "rtl/Beep.h"
#include "rtl/Clock.h"
#include "rtl/CodePage1250.h"
#include "tests/support/DbfImage.h"
#include "toolkit/Toolkit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace KolvenaTest {

// One Qt application for the whole test program.
class ApplicationEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int Argc = 1;
    static char Name[] = "kolvena";
    static char *Argv[] = {Name, nullptr};
    FApplication = std::make_unique<TApplication>(Argc, Argv);
    PrepareApplication(*FApplication); // as the program entry does
  }
  void TearDown() override { FApplication.reset(); }

private:
  std::unique_ptr<TApplication> FApplication;
};

inline const bool EnvironmentRegistered =
    (::testing::AddGlobalTestEnvironment(new ApplicationEnvironment), true);

// A unit as the table holds it; texts in UTF-8, numbers as cell text.
struct Unit {
  Unit(std::string GC, std::string GE, std::string NC, std::string NE, std::string S, std::string M = "1",
       std::string A = "0", bool O = false)
      : GroupC(std::move(GC)), GroupE(std::move(GE)), NameC(std::move(NC)), NameE(std::move(NE)),
        Symbol(std::move(S)), Mult(std::move(M)), Add(std::move(A)), Old(O) {}
  Unit &Comment(std::string C, std::string C1, std::string E) {
    Memo = std::move(C);
    Memo1 = std::move(C1);
    MemoE = std::move(E);
    return *this;
  }

  std::string GroupC, GroupE, NameC, NameE, Symbol;
  std::string Mult, Add;
  bool Old;
  std::string Memo, Memo1, MemoE;
  bool Deleted = false;
  std::string OldCell; // when set, the OLD cell as stored (" " for blank)
};

inline std::string Win1250(const std::string &Utf8) {
  std::string Out;
  if (!Utf8ToWin1250(Utf8, Out))
    ADD_FAILURE() << "not Windows-1250: " << Utf8;
  return Out;
}

inline std::string RightAligned(std::string Text, size_t Width) {
  if (Text.size() < Width)
    Text.insert(0, Width - Text.size(), ' ');
  return Text;
}

// The unit database's fields; Without leaves one out (a missing field).
inline TestDbf::Image UnitTable(const std::vector<Unit> &Units, const std::string &Without = "") {
  TestDbf::Image I;
  I.Language = 0xF0; // Windows-1250
  const std::vector<TestDbf::FieldLayout> All = {
      {"GROUP_C", 'C', 40},    {"GROUP_E", 'C', 40}, {"NAME_C", 'C', 60},  {"NAME_E", 'C', 60},
      {"UNITS", 'C', 20},      {"OLD", 'L', 1},      {"MULT", 'N', 30, 15}, {"ADD", 'N', 30, 15},
      {"MEMO", 'C', 254},      {"MEMO1", 'C', 254},  {"MEMO_E", 'C', 254}};
  for (const auto &F : All)
    if (F.Name != Without)
      I.Fields.push_back(F);
  for (const Unit &U : Units) {
    std::vector<std::string> Cells;
    for (const auto &F : I.Fields) {
      const std::string &N = F.Name;
      std::string C = N == "GROUP_C"  ? Win1250(U.GroupC)
                      : N == "GROUP_E" ? Win1250(U.GroupE)
                      : N == "NAME_C"  ? Win1250(U.NameC)
                      : N == "NAME_E"  ? Win1250(U.NameE)
                      : N == "UNITS"   ? Win1250(U.Symbol)
                      : N == "OLD"     ? (U.OldCell.empty() ? std::string(U.Old ? "T" : "F") : U.OldCell)
                      : N == "MULT"    ? RightAligned(U.Mult, 30)
                      : N == "ADD"     ? RightAligned(U.Add, 30)
                      : N == "MEMO"    ? Win1250(U.Memo)
                      : N == "MEMO1"   ? Win1250(U.Memo1)
                                       : Win1250(U.MemoE);
      Cells.push_back(C);
    }
    I.Records.push_back(TestDbf::Record(I, Cells, U.Deleted ? '*' : ' '));
  }
  return I;
}

// A small database: lengths (with an old unit and comments), masses, and
// temperatures with offsets.
inline std::vector<Unit> SampleUnits() {
  return {
      Unit("Délka", "Length", "metr", "metre", "m").Comment("Základní", " jednotka SI.", "SI base unit."),
      Unit("Délka", "Length", "kilometr", "kilometre", "km", "1000"),
      Unit("Délka", "Length", "loket český", "Czech ell", "loket", "0.5914", "0", true)
          .Comment("Stará ", "míra.", "An old measure."),
      Unit("Délka", "Length", "stopa", "foot", "ft", "0.3048").Comment("", "", "Imperial foot."),
      Unit("Délka", "Length", "palec", "inch", "in", "0.0254"),
      Unit("Hmotnost", "Mass", "kilogram", "kilogram", "kg"),
      Unit("Hmotnost", "Mass", "gram", "gram", "g", "0.001"),
      Unit("Hmotnost", "Mass", "libra", "pound", "lb", "0.45359237"),
      Unit("Teplota", "Temperature", "kelvin", "kelvin", "K"),
      Unit("Teplota", "Temperature", "stupeň Celsia", "degree Celsius", "°C", "1", "273.15"),
      Unit("Teplota", "Temperature", "stupeň Fahrenheita", "degree Fahrenheit", "°F", "0.555555555555556",
           "255.372222222222222"),
  };
}

// Records what the program would have shown or sounded.
struct Witness {
  std::vector<std::string> Messages; // UTF-8
  std::vector<std::string> Captions; // UTF-8
  std::vector<int> Beeps;
};

// Regional settings of the kinds the tests use.
inline TFormatSettings EnglishSettings() {
  TFormatSettings S;
  S.DecimalSeparator = '.';
  S.ThousandSeparator = ',';
  S.HourLeadingZero = false;
  S.TwelveHourClock = true;
  S.TimeAMString = "AM";
  S.TimePMString = "PM";
  S.TimeSeparator = ':';
  return S;
}

inline TFormatSettings CzechSettings() {
  TFormatSettings S;
  S.DecimalSeparator = ',';
  S.ThousandSeparator = '\xA0';
  S.HourLeadingZero = false;
  S.TwelveHourClock = false;
  S.TimeSeparator = ':';
  return S;
}

class Session {
public:
  struct Options {
    bool WithTable = true;
    std::vector<Unit> Units = SampleUnits();
    std::string MissingField;
    bool EnglishMarker = false;
    bool EnglishMarkerIsDirectory = false;
    TFormatSettings Settings = EnglishSettings();
    TMemoryStatus Memory{536346624, 45};
    bool CreateAbout = true;
  };

  Session() : Session(Options{}) {}
  explicit Session(const Options &O) : FDir("kolvena") {
    if (O.WithTable)
      WriteTable(TestDbf::Image(UnitTable(O.Units, O.MissingField)));
    if (O.EnglishMarker)
      std::ofstream(Dir() + "/English.ini") << "";
    if (O.EnglishMarkerIsDirectory)
      ::mkdir((Dir() + "/English.ini").c_str(), 0700);
    Install(O);
    Start(O.CreateAbout);
  }

  // For tests that prepare the directory before the program starts.
  struct Deferred {};
  Session(Deferred, const Options &O) : FDir("kolvena") { Install(O); }

  ~Session() {
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    SetExeNameSource(FOldExe);
    SetMessageBoxService(FOldMessageBox);
    SetBeepSink(FOldBeep);
    SetRegionalSettingsSource(FOldSettings);
    SetMemoryStatusSource(FOldMemory);
    SetClockSource(FOldClock);
    Application->UpdateFormatSettings();
  }

  void Start(bool CreateAbout = true) {
    Application->CreateForm(Form1);
    if (CreateAbout)
      Application->CreateForm(Form2);
  }

  const std::string &Dir() const { return FDir.Dir(); }
  std::string TablePath() const { return Dir() + "/Zirudizi.dbf"; }
  void WriteTable(const TestDbf::Image &Image) const { FDir.WriteAs("Zirudizi.dbf", Image.Bytes()); }

  void SetSettings(const TFormatSettings &S) {
    FSettings = S;
    Application->UpdateFormatSettings();
  }
  void SetMemory(TMemoryStatus M) { FMemory = M; }
  void SetTime(int Hour, int Minute, int Second) { FTime = {2024, 5, 6, Hour, Minute, Second, 0}; }

  Witness Seen;

private:
  // The executable's directory: a temporary one, removed with its files.
  class TempDir {
  public:
    explicit TempDir(const char *) {
      char Template[] = "/tmp/kolvena-app-XXXXXX";
      FDir = ::mkdtemp(Template);
    }
    ~TempDir() {
      const std::string Cmd = "chmod -R u+rwx '" + FDir + "' 2>/dev/null; rm -rf '" + FDir + "'";
      if (std::system(Cmd.c_str()) != 0) {
      }
    }
    const std::string &Dir() const { return FDir; }
    void WriteAs(const std::string &Name, const std::string &Bytes) const {
      std::ofstream(FDir + "/" + Name, std::ios::binary | std::ios::trunc) << Bytes;
    }

  private:
    std::string FDir;
  };

  void Install(const Options &O) {
    FSettings = O.Settings;
    FMemory = O.Memory;
    const std::string Exe = Dir() + "/kolvena";
    FOldExe = SetExeNameSource([Exe] { return Exe; });
    FOldMessageBox = SetMessageBoxService([this](const std::string &Text, const std::string &Caption, int) {
      Seen.Messages.push_back(Win1250ToUtf8(Text));
      Seen.Captions.push_back(Win1250ToUtf8(Caption));
      return IDOK;
    });
    FOldBeep = SetBeepSink([this](int Type) { Seen.Beeps.push_back(Type); });
    FOldSettings = SetRegionalSettingsSource([this] { return FSettings; });
    FOldMemory = SetMemoryStatusSource([this] { return FMemory; });
    FOldClock = SetClockSource([this] { return FTime; });
    Application->UpdateFormatSettings();
  }

  TempDir FDir;
  TFormatSettings FSettings;
  TMemoryStatus FMemory;
  TLocalDateTime FTime{2024, 5, 6, 9, 5, 7, 0};
  TExeNameSource FOldExe;
  TMessageBoxService FOldMessageBox;
  TBeepSink FOldBeep;
  TRegionalSettingsSource FOldSettings;
  TMemoryStatusSource FOldMemory;
  TClockSource FOldClock;
};

// What a list holds, in UTF-8.
inline std::vector<std::string> Entries(const TStrings &Items) {
  std::vector<std::string> Out;
  for (int I = 0; I < Items.Count(); ++I)
    Out.push_back(Win1250ToUtf8(Items[I]));
  return Out;
}

inline std::string Utf8(const std::string &Text) { return Win1250ToUtf8(Text); }

} // namespace KolvenaTest
