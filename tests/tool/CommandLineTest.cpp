// The tool's command line as a user meets it: the usage, each command's
// help, the hints for missing arguments, the options each command takes,
// the version, and the manual page's synopsis and the bash completion that
// the packaging makes from the tool.
#include "tests/tool/ToolTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

// Every command with its synopsis, as the usage, its help and its hint for
// missing arguments must all show it.
const std::vector<std::pair<std::string, std::string>> Synopses = {
    {"info", "dbf info FILE [--language LANG]"},
    {"dump", "dbf dump FILE [--format csv|json] [--deleted] [--language LANG]"},
    {"find", "dbf find FILE KEYFIELDS VALUE ... [--partial] [--all] [--format csv|json] [--deleted] [--language LANG]"},
    {"lookup", "dbf lookup FILE KEYFIELDS VALUE ... --result FIELDS [--format csv|json] [--language LANG]"},
    {"create", "dbf create FILE NAME:TYPE:LENGTH[:DECIMALS] ... [--language LANG] [--force]"},
    {"append", "dbf append FILE [NAME=VALUE ...] [--truncate] [--language LANG]"},
    {"insert", "dbf insert FILE RECNO [NAME=VALUE ...] [--truncate] [--language LANG]"},
    {"set", "dbf set FILE RECNO [NAME=VALUE ...] [--truncate] [--language LANG]"},
    {"delete", "dbf delete FILE RECNO [--language LANG]"},
    {"import", "dbf import FILE CSV [--delimiter CHAR] [--encoding utf-8|cp1250] [--decimal-comma] [--truncate] "
               "[--ignore-unknown] [--language LANG]"},
};

TEST(DbfCommandLine, UsageHelpAndHintsShowTheSameSynopsis) {
  const TRun Usage = RunTool({"--help"});
  EXPECT_EQ(Usage.Status, 0);
  EXPECT_EQ(Usage.Err, "");
  EXPECT_EQ(Usage.Out.rfind("usage: dbf COMMAND FILE ...\n", 0), 0u) << Usage.Out;
  for (const std::vector<std::string> &Same : {std::vector<std::string>{"-h"}, {"help"}}) {
    const TRun R = RunTool(Same);
    EXPECT_EQ(R.Status, 0) << Same[0];
    EXPECT_EQ(R.Out, Usage.Out) << Same[0];
  }
  const TRun Bare = RunTool({});
  EXPECT_EQ(Bare.Status, 2);
  EXPECT_EQ(Bare.Err, Usage.Out);
  EXPECT_EQ(Bare.Out, "");

  for (const auto &[Command, Synopsis] : Synopses) {
    EXPECT_NE(Usage.Out.find("\n  " + Synopsis + "\n"), std::string::npos) << Synopsis << "\n" << Usage.Out;
    const TRun Help = RunTool({Command, "--help"});
    EXPECT_EQ(Help.Status, 0) << Command;
    EXPECT_EQ(Help.Err, "") << Command;
    EXPECT_EQ(Help.Out.rfind("usage: " + Synopsis + "\n\n", 0), 0u) << Help.Out;
    EXPECT_NE(Help.Out.find("\n  --help, -h "), std::string::npos) << Help.Out;
    // The short form, the help word, and help wherever the options are.
    for (const std::vector<std::string> &Same :
         {std::vector<std::string>{Command, "-h"}, {"help", Command}, {Command, "some.dbf", "-h"}}) {
      const TRun R = RunTool(Same);
      EXPECT_EQ(R.Status, 0) << Same[0] << " " << Same[1];
      EXPECT_EQ(R.Out, Help.Out) << Same[0] << " " << Same[1];
    }
    const TRun Missing = RunTool({Command});
    EXPECT_EQ(Missing.Status, 2);
    EXPECT_EQ(Missing.Err, "dbf: " + Command + ": missing arguments; usage: " + Synopsis + "\n");
  }
  // The usage lists the commands of the table and no others.
  size_t Listed = 0;
  for (size_t At = 0; (At = Usage.Out.find("\n  dbf ", At)) != std::string::npos; ++At)
    ++Listed;
  EXPECT_EQ(Listed, Synopses.size() + 1); // and "dbf --version"
}

// Each command takes exactly the options its synopsis lists: one it lists
// is taken (the help after it shows that the parsing got past it), any
// other is refused.
TEST(DbfCommandLine, EachCommandTakesTheOptionsItsSynopsisLists) {
  std::set<std::string> Every;
  // option -> a value it takes ("" for none): the first of its choices,
  // a language for LANG, any text for the others
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> Listed;
  for (const auto &[Command, Synopsis] : Synopses) {
    std::map<std::string, std::string> Options;
    for (size_t At = 0; (At = Synopsis.find("--", At)) != std::string::npos;) {
      const size_t End = Synopsis.find_first_of(" ]", At);
      const std::string Name = Synopsis.substr(At + 2, End - At - 2);
      const bool TakesValue = Synopsis[End] == ' ' && Synopsis.compare(End + 1, 1, "[") != 0 &&
                              Synopsis.compare(End + 1, 2, "--") != 0;
      std::string Value;
      if (TakesValue) {
        Value = Synopsis.substr(End + 1, Synopsis.find_first_of(" ]|", End + 1) - End - 1);
        Value = Value == "LANG" ? "ANSI" : Value == "FIELDS" || Value == "CHAR" ? "x" : Value;
      }
      Options[Name] = Value;
      Every.insert(Name);
      At = End;
    }
    Listed.emplace_back(Command, Options);
  }
  EXPECT_EQ(Every, (std::set<std::string>{"all", "decimal-comma", "deleted", "delimiter", "encoding", "force",
                                          "format", "ignore-unknown", "language", "partial", "result", "truncate"}));
  for (const auto &[Command, Options] : Listed)
    for (const std::string &Name : Every) {
      const auto It = Options.find(Name);
      const bool Takes = It != Options.end();
      const std::string Option = "--" + Name + (Takes && !It->second.empty() ? "=" + It->second : "");
      const TRun R = RunTool({Command, Option, "--help"});
      EXPECT_EQ(R.Status, Takes ? 0 : 2) << Command << " " << Option << ": " << R.Err;
      if (!Takes) {
        EXPECT_EQ(R.Err, "dbf: " + Command + ": unknown option '--" + Name + "'\n");
      }
    }
}

// Every value chosen from a list (--format, --encoding, --language, and
// tab for --delimiter) is taken in any letter case, and does what the
// table's spelling does; <RecNo> too.
TEST(DbfCommandLine, ChoicesInAnyLetterCase) {
  const FixedDate Today(2024, 3, 1);
  struct Case {
    std::vector<std::string> Spelt, Listed; // "@T" the table, "@C" a CSV file of two tab-separated columns
  } Cases[] = {
      {{"dump", "@T", "--format", "JSON"}, {"dump", "@T", "--format", "json"}},
      {{"dump", "@T", "--language", "Ascii"}, {"dump", "@T", "--language", "ascii"}},
      {{"find", "@T", "<recno>", "2"}, {"find", "@T", "<RecNo>", "2"}},
      {{"import", "@T", "@C", "--encoding", "CP1250", "--delimiter", "TAB"},
       {"import", "@T", "@C", "--encoding", "cp1250", "--delimiter", "tab"}},
  };
  for (const Case &C : Cases) {
    std::string Results[2];
    for (int Which = 0; Which < 2; ++Which) {
      TempFile Table, Csv("rows.csv");
      Table.Write(UnitTable(0x00).Bytes());
      Csv.Write("NAME\tQTY\r\nm\xEDle\t7\r\n");
      std::vector<std::string> Args;
      for (std::string A : Which == 0 ? C.Spelt : C.Listed)
        Args.push_back(A == "@T" ? Table.Path() : A == "@C" ? Csv.Path() : A);
      const TRun R = RunTool(Args);
      EXPECT_EQ(R.Status, 0) << C.Spelt[0] << " " << C.Spelt.back() << ": " << R.Err;
      Results[Which] = R.Out + Table.Read();
    }
    EXPECT_EQ(Results[0], Results[1]) << C.Spelt[0] << " " << C.Spelt.back();
  }
}

TEST(DbfCommandLine, HelpAfterTheEndOfOptionsIsAValue) {
  TempFile T;
  T.Write(UnitTable().Bytes());
  for (const char *Word : {"-h", "--help"}) {
    const TRun R = RunTool({"find", T.Path(), "NAME", "--", Word});
    EXPECT_EQ(R.Status, 1) << Word << R.Err; // searched for, not found
    EXPECT_EQ(R.Out + R.Err, "");
  }
}

TEST(DbfCommandLine, VersionIsTheProjectsVersion) {
  const std::string Project = ReadFile(std::string(KOLVENA_SOURCE_DIR) + "/CMakeLists.txt");
  const std::string Mark = "project(Kolvena VERSION ";
  const size_t At = Project.find(Mark);
  ASSERT_NE(At, std::string::npos);
  const std::string Version = Project.substr(At + Mark.size(), Project.find_first_of(" )", At + Mark.size()) - At - Mark.size());
  const TRun R = RunTool({"--version"});
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, "dbf (Kolvena) " + Version + "\n");
  EXPECT_EQ(R.Err, "");
}

// The synopsis section as groff formats it: without warnings, and one line
// per command that reads as the usage does.
TEST(DbfCommandLine, ManualSynopsisFormatsAsTheUsage) {
  const TRun R = RunTool({"--man-synopsis"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  TempFile Page("dbf.1");
  Page.Write(".TH DBF 1\n" + R.Out);
  const TRun Warnings = RunProgram({"/usr/bin/groff", "-man", "-ww", "-z", Page.Path()});
  EXPECT_EQ(Warnings.Status, 0);
  EXPECT_EQ(Warnings.Out, "");
  const TRun Text = RunProgram({"/usr/bin/groff", "-man", "-Tascii", "-rLL=250n", "-P-cbu", Page.Path()});
  ASSERT_EQ(Text.Status, 0) << Text.Out;
  std::vector<std::string> Lines;
  std::istringstream In(Text.Out);
  for (std::string Line; std::getline(In, Line);)
    if (const size_t First = Line.find_first_not_of(' '); First != std::string::npos && Line.compare(First, 4, "dbf ") == 0)
      Lines.push_back(Line.substr(First));
  std::vector<std::string> Expected;
  for (const auto &Entry : Synopses)
    Expected.push_back(Entry.second);
  Expected.insert(Expected.end(), {"dbf COMMAND --help", "dbf --version"});
  EXPECT_EQ(Lines, Expected) << Text.Out;
}

// The completion script run by bash on the words typed so far.
TEST(DbfCommandLine, BashCompletion) {
  const TRun Script = RunTool({"--bash-completion"});
  ASSERT_EQ(Script.Status, 0) << Script.Err;
  TempFile File("dbf.bash");
  File.Write(Script.Out);
  // Beside it, files to complete as arguments.
  WriteFile(File.Dir() + "/units.dbf", "");
  WriteFile(File.Dir() + "/units.csv", "");
  struct Case {
    std::vector<std::string> Words; // the last one is being completed
    std::string Offered;
  } Cases[] = {
      {{""}, "info dump find lookup create append insert set delete import help --help --version"},
      {{"d"}, "dump delete"},
      {{"help", "i"}, "info insert import"},
      {{"dump", "@/units.dbf", "--f"}, "--format"},
      {{"dump", "@/units.dbf", "--format", ""}, "csv json"},
      {{"dump", "--format", "=", "j"}, "json"},
      {{"find", "@/units.dbf", "--"}, "--partial --all --format --deleted --language --help"},
      {{"create", "@/new.dbf", "--language", ""}, "1250 unspecified 852 867 ascii ansi"},
      {{"lookup", "@/units.dbf", "--result", ""}, ""},
      {{"delete", "--"}, "--language --help"},
      {{"import", "@/units.dbf", "@/units.c"}, "@/units.csv"},
      {{"import", "@/units.dbf", "-", "--encoding", ""}, "utf-8 cp1250"},
      {{"import", "@/units.dbf", "--delimiter", ""}, ""}, // a character, no file name
      {{"import", "@/units.dbf", "--d"}, "--delimiter --decimal-comma"},
      {{"dump", "@/un"}, "@/units.csv @/units.dbf"},
      {{"find", "@/units.dbf", "--", "--"}, ""}, // after "--" an argument, no option
      {{"frobnicate", "--"}, ""},
  };
  for (const Case &C : Cases) {
    std::string Words = "dbf";
    std::string Label;
    for (std::string W : C.Words) {
      for (size_t At; (At = W.find('@')) != std::string::npos;)
        W.replace(At, 1, File.Dir());
      Words += " '" + W + "'";
      Label += " " + W;
    }
    const std::string Program = "source '" + File.Path() + "' && COMP_WORDS=(" + Words +
                                ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _dbf && "
                                "printf '%s\\n' \"${COMPREPLY[@]}\" | sort | tr '\\n' ' '";
    const TRun R = RunProgram({"/bin/bash", "--norc", "-c", Program});
    EXPECT_EQ(R.Status, 0) << Label << ": " << R.Out;
    std::set<std::string> Offered, Expected;
    std::istringstream Got(R.Out), Want(C.Offered);
    for (std::string W; Got >> W;)
      Offered.insert(W);
    for (std::string W; Want >> W;) {
      for (size_t At; (At = W.find('@')) != std::string::npos;)
        W.replace(At, 1, File.Dir());
      Expected.insert(W);
    }
    EXPECT_EQ(Offered, Expected) << "dbf" << Label;
  }
}

} // namespace

namespace {

// Text with every run of blanks and line breaks made one blank.
std::string Flowed(const std::string &Text) {
  std::string Out;
  for (char C : Text) {
    const bool Blank = C == ' ' || C == '\n' || C == '\t';
    if (!Blank)
      Out += C;
    else if (!Out.empty() && Out.back() != ' ')
      Out += ' ';
  }
  return Out;
}

// What the help, the manual page and README say of the writes, of lookup
// and of the .cpg file, sentence for sentence: each sentence that one of
// them says, all three say.
TEST(DbfCommandLine, HelpManualAndReadmeAgree) {
  const std::string Sentences[] = {
      "Rows are written in blocks of about 1 MB as they are read, and a bad row or a failed write takes back every "
      "row written before it, so that the table is as it was.",
      "A killed import leaves the blocks it wrote, with the header's record count behind.",
      "Programs that take no writers' lock can lose records that dbf has finished writing and add broken ones, so "
      "two programs should write one table at the same time only when both take the lock.",
      "compared whole, as find compares them",
      "Beside a FILE named *.dbf it writes a .cpg file, one line naming the table's code page (1250, 852, 867 or "
      "ASCII) for other programs; none for the language unspecified.",
  };
  std::string Help = RunTool({"--help"}).Out;
  for (const char *Command : {"import", "lookup", "create"})
    Help += RunTool({Command, "--help"}).Out;

  // The manual page as the packaging makes it, as man shows it.
  TempFile Page("dbf.1");
  std::string Template = ReadFile(std::string(KOLVENA_SOURCE_DIR) + "/packaging/dbf.1.in");
  Template.replace(Template.find("@SYNOPSIS@"), 10, RunTool({"--man-synopsis"}).Out);
  Page.Write(Template);
  const TRun Manual = RunProgram({"/usr/bin/groff", "-man", "-Tutf8", "-rLL=2000n", "-rHY=0", "-P-cbou", Page.Path()});
  ASSERT_EQ(Manual.Status, 0) << Manual.Out;
  const std::string Readme = ReadFile(std::string(KOLVENA_SOURCE_DIR) + "/README.md");

  const std::pair<const char *, std::string> Texts[] = {
      {"help", Flowed(Help)}, {"manual page", Flowed(Manual.Out)}, {"README", Flowed(Readme)}};
  for (const std::string &Sentence : Sentences)
    for (const auto &[Where, Text] : Texts)
      EXPECT_NE(Text.find(Sentence), std::string::npos) << Where << " does not say: " << Sentence;
  // What none of them may say any more.
  for (const char *Gone : {"checked before", "start with the values", "may still write over"})
    for (const auto &[Where, Text] : Texts)
      EXPECT_EQ(Text.find(Gone), std::string::npos) << Where << " still says: " << Gone;
}

} // namespace
