// kolvena-convert as a program of its own: the language from the locale,
// the unit database found from the program's own place, results on standard
// output and messages on standard error, listing and searching.
#include "tests/convert/ConvertTestSupport.h"

#include "dbf/DBFTable.h"

using namespace ConvertTest;
namespace fs = std::filesystem;

namespace {

TEST(ConvertProgram, TheLanguageComesFromTheLocaleAndLangOverridesIt) {
  SKIP_WITHOUT_UNIT_DATABASE();
  const struct {
    std::vector<std::string> Environment, Args;
    std::string Out, Err;
  } Cases[] = {
      {{"LANG=cs_CZ.UTF-8"}, {"5,5", "stopa", "metr"}, "1,6764 m\n", ""},
      {{"LANG=C"}, {"5,5", "stopa", "metr"}, "1.6764 m\n", ""},
      {{"LANG=cs_CZ.UTF-8", "LC_ALL=en_GB.UTF-8"}, {"5.5", "ft", "m"}, "1.6764 m\n", ""},
      {{"LANG=cs_CZ.UTF-8", "LC_MESSAGES=C"}, {"1", "kg", "m"}, "", "kolvena-convert: cannot convert"},
      {{"LANG=cs_CZ.UTF-8"}, {"1", "kg", "m"}, "", "kolvena-convert: nelze převést 'kg' (Hmotnost)"},
      {{"LANG=cs_CZ.UTF-8"}, {"--lang", "en", "1", "kg", "m"}, "", "kolvena-convert: cannot convert"},
      {{}, {"--lang", "cs", "--format", "rounded", "1234,5", "km", "m"}, "1\u00a0234\u00a0500,00 m\n", ""},
  };
  for (const auto &C : Cases) {
    // The table beside the built program.
    const TRun R = RunProgram(C.Args, "", C.Environment);
    EXPECT_EQ(R.Out, C.Out) << C.Args[0];
    EXPECT_EQ(R.Err.substr(0, C.Err.size()), C.Err) << R.Err;
    EXPECT_EQ(R.Status, C.Err.empty() ? 0 : 1) << R.Err;
  }
}

// Beside the program, or in ../lib/kolvena as an installed program has it;
// never in the current directory.
TEST(ConvertProgram, FindsTheUnitDatabaseFromItsOwnPlace) {
  SKIP_WITHOUT_UNIT_DATABASE();
  TScratch S;
  fs::create_directories(S.Path() / "bin");
  fs::create_directories(S.Path() / "lib/kolvena");
  const fs::path Copy = S.Path() / "bin/kolvena-convert";
  fs::copy_file(Program, Copy);
  fs::copy_file(BuiltTable, S.Path() / "bin/Zirudizi.dbf"); // the current directory's, below
  if (fs::exists("/usr/lib/kolvena/Zirudizi.dbf"))
    GTEST_SKIP() << "an installed package's table would be found";
  const std::vector<std::string> Env = {"LANG=C"};
  // Started from another directory through a link: the table beside the
  // program is found.
  fs::create_symlink(Copy, S.Path() / "link");
  TRun R = RunProgram({"1", "km", "m"}, "", Env, (S.Path() / "link").string());
  EXPECT_EQ(R.Out, "1000 m\n") << R.Err;
  EXPECT_EQ(R.Status, 0);

  fs::rename(S.Path() / "bin/Zirudizi.dbf", S.Path() / "lib/kolvena/Zirudizi.dbf");
  R = RunProgram({"1", "km", "m"}, "", Env, Copy.string());
  EXPECT_EQ(R.Out, "1000 m\n") << R.Err;

  fs::remove(S.Path() / "lib/kolvena/Zirudizi.dbf");
  R = RunProgram({"1", "km", "m"}, "", Env, Copy.string());
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, "");
  EXPECT_NE(R.Err.find("kolvena-convert: no unit database at " + (S.Path() / "bin/Zirudizi.dbf").string()),
            std::string::npos)
      << R.Err;
  // --table names one anywhere; one that is no table is refused by name.
  R = RunProgram({"--table", BuiltTable, "1", "km", "m"}, "", Env, Copy.string());
  EXPECT_EQ(R.Out, "1000 m\n") << R.Err;
  const fs::path Garbage = S.Path() / "garbage.dbf";
  std::ofstream(Garbage) << "not a table\n";
  R = RunProgram({"--table", Garbage.string(), "1", "km", "m"}, "", Env, Copy.string());
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Err, "kolvena-convert: " + Garbage.string() + ": Bad format !\n");
}

TEST(ConvertProgram, BatchAnswersOnStandardOutputAndReportsBadLinesOnStandardError) {
  SKIP_WITHOUT_UNIT_DATABASE();
  const TRun R = RunProgram({"-"}, "1\tmile\tkm\n5 fet -> m\n\n2 pt US -> ml\n20 °C → °F\nfoo\nkm\tm\n",
                            {"LANG=C"});
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Out, "1.609344 km\n946.352946 ml\n68 °F (Temperature)\n1000 m\n");
  EXPECT_EQ(R.Err, "kolvena-convert: line 2: unknown unit 'fet'; did you mean: ft (foot, Length), fot (Swedish foot "
                   "(fot, 1739), Length), fut (Russian foot (fut), Length)?\n"
                   "kolvena-convert: line 5: note: '°C' and '°F' fit Temperature, Temperature difference with "
                   "different results; Temperature is used (--category chooses another)\n"
                   "kolvena-convert: line 6: cannot read the conversion 'foo': VALUE<TAB>FROM<TAB>TO or VALUE FROM "
                   "-> TO, please\n");
  const TRun Good = RunProgram({"--lang", "cs", "-"}, "1\tmíle\tkm\n", {});
  EXPECT_EQ(Good.Status, 0);
  EXPECT_EQ(Good.Out, "1,609344 km\n");
}

TEST(ConvertProgram, ListsCategoriesAndUnitsAndSearchesNames) {
  SKIP_WITHOUT_UNIT_DATABASE();
  TRun R = RunProgram({"--lang", "en", "--list"});
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out.rfind("Length\nArea\nVolume\n", 0), 0u) << R.Out;
  EXPECT_NE(R.Out.find("\nTemperature difference\n"), std::string::npos);

  R = RunProgram({"--lang", "cs", "--list", "delka"});
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out.rfind("m\tmetr\nkm\tkilometr\n", 0), 0u) << R.Out;
  // Old units only with --old, marked.
  EXPECT_EQ(R.Out.find("loket\t"), std::string::npos);
  R = RunProgram({"--lang", "en", "--old", "--list", "Length"});
  EXPECT_NE(R.Out.find("\nloket\tBohemian ell (Prague)\told\n"), std::string::npos);

  R = RunProgram({"--lang", "cs", "--search", "LOKET"});
  EXPECT_EQ(R.Status, 0);
  EXPECT_NE(R.Out.find("loket\tloket český (pražský)\tDélka\tstará\n"), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("\tPlocha\t"), std::string::npos) << R.Out;
  // In the English names too: "fathom" finds the English fathom, whose
  // Czech name is "sáh (anglický)".
  R = RunProgram({"--lang", "cs", "--search", "fathom"});
  EXPECT_NE(R.Out.find("ftm\tsáh (anglický)\tDélka\n"), std::string::npos) << R.Out;

  R = RunProgram({"--lang", "en", "--search", "zzzz"});
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Out, "");
  EXPECT_EQ(R.Err, "kolvena-convert: no unit holds 'zzzz'\n");
  R = RunProgram({"--lang", "en", "--list", "Lenght"});
  EXPECT_EQ(R.Status, 1);
  R = RunProgram({"--lang", "en", "--list", "--search", "m"});
  EXPECT_EQ(R.Status, 2);
}

} // namespace
